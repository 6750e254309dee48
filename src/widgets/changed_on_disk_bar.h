// SPDX-License-Identifier: MIT
#pragma once
// ChangedOnDiskBar: the bar across the top of a document window whose file another program changed.
// It asks nothing by itself (no window of its own), so it can show while a dialog is open; the
// user answers when ready: Reload, Keep Mine or Show What Changed.
#include <QFrame>
#include <QString>

class QLabel;
class QPushButton;

namespace vornak {

class TChangedOnDiskBar : public QFrame {
    Q_OBJECT
public:
    explicit TChangedOnDiskBar(QWidget* parent = nullptr);

    // Shows the bar for `file`, saying whether the document holds changes not saved; a change
    // told again while it shows only renews what it says.
    void showChange(const QString& file, bool modifiedHere);
    QString file() const { return file_; }

signals:
    void reloadClicked();
    void keepMineClicked();
    void showChangesClicked();

private:
    QLabel* text_;
    QString file_;
};

} // namespace vornak
