#pragma once

class QLineEdit;
class QPushButton;
class QString;

// The desktop's pickers beside typed fields of the options dialog. Each puts into its field what
// the user could have typed there, so the field stays what is stored and how it is read.
class OptionPickers {
public:
    // The button opens the desktop's colour chooser at the field's colour, and the colour chosen
    // goes into the field as the same 0x00BBGGRR number typed there would be; the button shows
    // the field's colour.
    static void attachColour(QPushButton& button, QLineEdit& field, const QString& title);
    // The button opens the desktop's folder chooser at the field's folder, and the folder chosen
    // goes into the field.
    static void attachFolder(QPushButton& button, QLineEdit& field, const QString& title);
};
