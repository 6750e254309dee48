// SPDX-License-Identifier: MIT
#pragma once
// "Briefing Questions": the twenty questions of the briefing room, one entry at a time, chosen by
// category and number. The dialog works on a copy that the mission takes on OK only.
#include "briefing/briefing_questions_values.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace vornak {

struct MissionFile;

// BriefingQuestionsDialog (TQuestionDlg)
class BriefingQuestionsDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 106;

    explicit BriefingQuestionsDialog(const QuestionGroups& questions, QWidget* parent = nullptr);

    // The copy, the entry showing stored.
    QuestionGroups questions() const;

    // A new category or number: the entry showing is stored, the chosen one shown.
    void QuestionCategoryChange();
    void QuestionNumberChange();

private:
    QuestionFields shownFields() const;
    void showEntry();
    // The room of the entry showing, shared by the question line and the answer.
    int answerRoom() const;
    void limitQuestionLine();
    void keepAnswerWithinRoom();

    QuestionSession session_;
    QComboBox* category_;
    QComboBox* number_;
    QLineEdit* question_;
    QComboBox* cond2_;
    QComboBox* cond1_;
    QPlainTextEdit* data_;
};

// "Briefing &Questions...": on OK returns the copy, for the mission's questions to become; nothing
// on Cancel or when no byte changed.
std::optional<QuestionGroups> editBriefingQuestions(QWidget* parent, const MissionFile& mission);

} // namespace vornak
