// Qt's file dialog in French whatever the system's locale.
#pragma once

class QFileDialog;

// Qt writes the sizes and dates of the dialog's files in the system's locale
// (English under C or POSIX) and the kinds of file in English ("jpg File");
// here they are in the program's, and each column of the detailed view is as
// wide as what it shows once the folder is read (Qt's widths cut French sizes
// and dates). Before the dialog is shown.
void dialogueEnFrancais(QFileDialog& dialogue);
