// SPDX-License-Identifier: MIT
#include "mission/ui/mission_check_report_dialog.h"

#include "base/qt_text.h"
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace vornak {

// Shows finished report lines in a read-only, fixed-pitch box that can be scrolled and copied
// from. The constructor converts each line from game text, appends it as its own paragraph and
// sizes the window to the report's layout; `lines` reads the text back out of the widget, so it
// gives what is displayed, not what was passed in.
MissionCheckReportDialog::MissionCheckReportDialog(const std::vector<std::string>& lines, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("EWHDlg"));
    setWindowTitle(QStringLiteral("Save Mission Results"));

    data_ = new QPlainTextEdit(this);
    data_->setObjectName(QStringLiteral("Data"));
    data_->setReadOnly(true);
    data_->setLineWrapMode(QPlainTextEdit::NoWrap);
    data_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The report's continuation lines line up under the first by their ten spaces.
    data_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    QPalette p = data_->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Button));
    data_->setPalette(p);
    for (const auto& l : lines)
        data_->appendPlainText(fromGameText(l));
    // Opens the report at its first line, whatever the appends did to the view.
    data_->moveCursor(QTextCursor::Start);

    close_ = new QPushButton(QStringLiteral("&Close"), this);
    close_->setObjectName(QStringLiteral("CloseBtn"));
    close_->setDefault(true);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(data_, 1);
    layout->addLayout(buttons);

    // Wide enough for the longest line of the report (95 characters) without scrolling sideways.
    const QFontMetrics fm(data_->font());
    int width = fm.horizontalAdvance(QString(96, u'M')) + 48;
    // A narrow screen wins over the longest line: 40 pixels stay free, and the box scrolls
    // sideways instead.
    if (const QScreen* s = screen())
        width = std::min(width, s->availableGeometry().width() - 40);
    resize(width, fm.lineSpacing() * 12 + 80);
}

QStringList MissionCheckReportDialog::lines() const
{
    // An empty report gives one empty entry, not an empty list.
    return data_->toPlainText().split(u'\n');
}

} // namespace vornak
