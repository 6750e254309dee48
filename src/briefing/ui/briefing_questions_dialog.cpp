// SPDX-License-Identifier: MIT
#include "briefing/ui/briefing_questions_dialog.h"

#include "widgets/dialog_buttons.h"
#include "widgets/dialogs.h"
#include "base/qt_text.h"
#include "widgets/typed_text.h"
#include "widgets/pick_list.h"
#include "mission/mission.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QVBoxLayout>

namespace vornak {

// Shows one entry of a question session in the widgets and writes it back before another is
// chosen. `shownFields` gathers what the widgets hold, `session_.edit` stores it,
// `session_.select` moves on and `showEntry` fills the widgets again. The question line and the
// answer share the entry's room, so a change of the answer trims it if needed and then sets a new
// limit on the question line. `editBriefingQuestions` runs the dialog and hands back the session's
// result when it differs from what was opened.
BriefingQuestionsDialog::BriefingQuestionsDialog(const QuestionGroups& questions, QWidget* parent) : QDialog(parent), session_(questions)
{
    setObjectName(QStringLiteral("QuestionDlg"));
    setWindowTitle(QStringLiteral("Briefing Questions"));

    auto* categoryBox = new QGroupBox(QStringLiteral("Question Category"), this);
    category_ = newPickList(categoryBox, QStringLiteral("QCatSel"));
    const auto categories = questionCategoryNames();
    fillPickList(category_, std::vector<std::string>(categories.begin(), categories.end()), 0);
    (new QHBoxLayout(categoryBox))->addWidget(category_);

    number_ = newPickList(this, QStringLiteral("QNumSel"));
    std::vector<std::string> numbers;
    // The captions count from 1, the rows from 0: "Question 1" is row 0, and it is the row that
    // `QuestionNumberChange` passes to the session.
    for (int n = 1; n <= kQuestionsPerCategory; ++n)
        numbers.push_back("Question " + std::to_string(n));
    fillPickList(number_, numbers, 0);

    question_ = new QLineEdit(this);
    question_->setObjectName(QStringLiteral("Question"));
    cond2_ = newPickList(this, QStringLiteral("Cond2"));
    cond1_ = newPickList(this, QStringLiteral("Cond1"));
    data_ = new QPlainTextEdit(this);
    data_->setObjectName(QStringLiteral("Data"));
    data_->setLineWrapMode(QPlainTextEdit::NoWrap);
    data_->setTabChangesFocus(false);
    data_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(16);
    data_->setFont(font);
    QPalette palette = data_->palette();
    palette.setColor(QPalette::Text, Qt::black);
    data_->setPalette(palette);
    data_->setMinimumSize(440, 180);

    auto labelled = [this](const QString& caption, QWidget* control) {
        auto* l = new QLabel(caption, this);
        l->setBuddy(control);
        return l;
    };
    auto* top = new QHBoxLayout;
    top->addWidget(categoryBox, 1);
    auto* numberColumn = new QVBoxLayout;
    numberColumn->addWidget(labelled(QStringLiteral("Question Number:"), number_));
    numberColumn->addWidget(number_);
    top->addLayout(numberColumn);

    auto* when = new QHBoxLayout;
    // The second condition stands first on screen: the row reads "Displays When:", `cond2_`,
    // "are", `cond1_`. Keep the pair in this crossed order when touching the layout.
    when->addWidget(labelled(QStringLiteral("Displays When:"), cond2_));
    when->addWidget(cond2_, 1);
    when->addWidget(labelled(QStringLiteral("are"), cond1_));
    when->addWidget(cond1_, 1);

    const DialogButtons buttons = addDialogButtons(this, kHelpContext);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(labelled(QStringLiteral("Question:"), question_));
    layout->addWidget(question_);
    layout->addLayout(when);
    layout->addWidget(data_, 1);
    layout->addLayout(buttonRow(buttons));

    // The question line and the answer share the entry's room.
    connect(data_, &QPlainTextEdit::textChanged, this, &BriefingQuestionsDialog::keepAnswerWithinRoom);
    // Connected only after both lists were filled. A change signal during the filling would store
    // the still empty text fields over the session's entry.
    connect(category_, &QComboBox::currentIndexChanged, this, &BriefingQuestionsDialog::QuestionCategoryChange);
    connect(number_, &QComboBox::currentIndexChanged, this, &BriefingQuestionsDialog::QuestionNumberChange);
    showEntry();
}

QuestionFields BriefingQuestionsDialog::shownFields() const
{
    // Starts from the stored fields, so whatever the widgets do not show is carried over
    // unchanged.
    QuestionFields f = session_.fields();
    f.question = toGameText(question_->text());
    f.answer = toGameText(typedText(data_));
    // In a category without conditions both lists are disabled and were filled with -1, so the
    // stored pair is kept instead of being read from them.
    if (hasConditions(session_.category())) {
        f.cond1 = pickValue(cond1_, f.cond1);
        f.cond2 = pickValue(cond2_, f.cond2);
    }
    return f;
}

// Measures the question line alone by leaving the answer of a fresh `QuestionFields` empty. With a
// room of 200 and a question measuring 30, the answer may take 170.
int BriefingQuestionsDialog::answerRoom() const
{
    QuestionFields f;
    f.question = toGameText(question_->text());
    return session_.room() - questionDisplayLength(f);
}

void BriefingQuestionsDialog::limitQuestionLine()
{
    // What the answer leaves, but never less than the line holds (a stored line shows whole).
    QuestionFields f;
    f.answer = toGameText(typedText(data_));
    // `QLineEdit::setMaxLength` cuts a longer text, hence the larger of the two. With 200 of room
    // and an answer measuring 150 the limit is 50, but a line already holding 60 characters keeps
    // a limit of 60.
    question_->setMaxLength(std::max<int>(int(question_->text().size()), session_.room() - questionDisplayLength(f)));
}

void BriefingQuestionsDialog::keepAnswerWithinRoom()
{
    // Characters just typed or pasted beyond the room go again, from before the cursor.
    QString text = typedText(data_);
    // A line break counts twice, once in the size and once in the count: "ab", a break and "cd"
    // measure 6.
    const auto length = [&text] { return int(text.size() + text.count(QLatin1Char('\n'))); };
    const int room = answerRoom();
    if (length() > room) {
        int cursor = data_->textCursor().position();
        // With a room of 10, a text of 13 without breaks and the cursor at 8, the characters at 7,
        // 6 and 5 go and the cursor ends at 5. Text after the cursor is untouched.
        while (length() > room && cursor > 0)
            text.remove(--cursor, 1);
        // Reached with work left only when the cursor has come to the start; the rest then comes
        // off the end.
        while (length() > room)
            text.chop(1);
        // Setting the text would emit `textChanged` and enter this method again.
        const QSignalBlocker quiet(data_);
        data_->setPlainText(text);
        QTextCursor c = data_->textCursor();
        // `setPlainText` puts the cursor at the start, so it is moved back to where the typing
        // was.
        c.setPosition(std::min<int>(cursor, int(text.size())));
        data_->setTextCursor(c);
    }
    // Needed even when nothing was cut, since any change of the answer changes what is left for
    // the question line.
    limitQuestionLine();
}

void BriefingQuestionsDialog::showEntry()
{
    const QuestionFields& f = session_.fields();
    question_->setMaxLength(0xFFFF);   // lifted while the stored line is shown whole
    question_->setText(fromGameText(f.question));
    {
        // Quiet, so that a stored answer is shown as it is rather than trimmed by
        // `keepAnswerWithinRoom`. The question's limit is therefore set by hand below, once both
        // texts are in place.
        const QSignalBlocker quiet(data_);
        data_->setPlainText(fromGameText(f.answer));
    }
    limitQuestionLine();
    const bool conditions = hasConditions(session_.category());
    fillPickList(cond2_, secondConditionNames(), conditions ? f.cond2 : -1);
    fillPickList(cond1_, firstConditionNames(), conditions ? f.cond1 : -1);
    cond2_->setEnabled(conditions);
    cond1_->setEnabled(conditions);
}

void BriefingQuestionsDialog::QuestionCategoryChange()
{
    // The session must still be on the old entry here: `shownFields` asks its category whether the
    // conditions count, and `edit` stores into the entry selected. Selecting first would write the
    // old texts over the new entry.
    session_.edit(shownFields());
    session_.select(std::max(0, category_->currentIndex()), session_.number());
    showEntry();
}

void BriefingQuestionsDialog::QuestionNumberChange()
{
    session_.edit(shownFields());
    // The category stays and only the number moves. An index of -1, which a combo box reports when
    // no row is chosen, is taken as 0.
    session_.select(session_.category(), std::max(0, number_->currentIndex()));
    showEntry();
}

QuestionGroups BriefingQuestionsDialog::questions() const
{
    // Stores into a copy of the session, so the call leaves the dialog as it was and can be
    // repeated, as `editBriefingQuestions` does.
    QuestionSession s = session_;
    s.edit(shownFields());
    return s.result();
}

std::optional<QuestionGroups> editBriefingQuestions(QWidget* parent, const MissionFile& mission)
{
    const QuestionGroups opened = questionsOf(mission);
    BriefingQuestionsDialog dialog(opened, parent);
    // `questions()` includes the entry still on screen, so an edit counts even if no other entry
    // was chosen after it.
    if (ui().exec(dialog) != QDialog::Accepted || dialog.questions() == opened)
        return std::nullopt;
    return dialog.questions();
}

} // namespace vornak
