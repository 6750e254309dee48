// SPDX-License-Identifier: MIT
#pragma once
// "Flight Group Formation": the formations with a picture of the one selected; on OK the
// selected formation.
#include <QDialog>
#include <QImage>
#include <QWidget>

class QComboBox;

namespace vornak {

inline constexpr int kFormationPickerHelpContext = 124;
inline constexpr int kFormationPictureWidth = 320;
inline constexpr int kFormationPictureHeight = 240;
inline constexpr int kNumFormations = 13;

// The picture the program carries for a formation, 320 x 240 with 8 bits a pixel: a plan of the
// craft seen from above over a view from behind that shows their heights, the lead in gold. A
// null image for a number that is no formation.
QImage formationPicture(int formation);

// (TFormBox) The paint box that shows the picture of the selected formation at its natural size.
class FormationPictureBox : public QWidget {
    Q_OBJECT
public:
    explicit FormationPictureBox(QWidget* parent = nullptr);
    void setFormation(int formation);   // -1: nothing is drawn
    int formation() const { return formation_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int formation_ = -1;
};

// FormationPickerDialog (TFormSelDlg)
class FormationPickerDialog : public QDialog {
    Q_OBJECT
public:
    explicit FormationPickerDialog(QWidget* parent = nullptr);

    // Selects a formation (nothing for a number that is no formation) and shows its picture.
    void setFormation(int formation);
    // The selected formation; -1 when none is selected.
    int formation() const;

public slots:
    void FormationListChange();
    void PaintFormBox();

private:
    QComboBox* formSel_;
    FormationPictureBox* formBox_;
};

} // namespace vornak
