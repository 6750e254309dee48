// SPDX-License-Identifier: MIT
#pragma once
// ChangedOnDiskBar: the bar across the top of a document window whose file another program changed
// or removed. It asks nothing by itself (no window of its own), so it can show while a dialog is
// open; the user answers when ready: Reload, Keep Mine or Show What Changed for a changed file,
// Save (which writes it again), Close or Keep Editing for a removed one.
#include <QByteArray>
#include <QFrame>
#include <QList>
#include <QString>

class QLabel;
class QPushButton;

namespace vornak {

class ChangedOnDiskBar : public QFrame {
    Q_OBJECT
public:
    explicit ChangedOnDiskBar(QWidget* parent = nullptr);

    // Shows the bar for `file`, now with `fingerprint`, saying whether the document holds changes
    // not saved; a change told again while it shows only renews what it says.
    void showChange(const QString& file, bool modifiedHere, const QByteArray& fingerprint);
    // Shows the bar for `file`, which is no longer on disk. Keep Editing only hides the bar.
    void showRemoved(const QString& file);
    QString file() const { return file_; }
    // The fingerprint of the changed file as the bar tells of it: what Keep Mine keeps against.
    const QByteArray& fingerprint() const { return fingerprint_; }

signals:
    void reloadClicked();
    void keepMineClicked();
    void showChangesClicked();
    void saveClicked();
    void closeClicked();

private:
    // Shows `text` with the buttons of a changed file or those of a removed one.
    void showState(const QString& file, const QString& text, bool removed);

    QLabel* text_;
    QString file_;
    QByteArray fingerprint_;
    QList<QPushButton*> changedButtons_;
    QList<QPushButton*> removedButtons_;
};

} // namespace vornak
