// What the value-entry dialogs share: the typed character that opened them, seeded into
// their first field so that typing simply goes on there; the keypad's sign and point keys
// read as characters; and a comma in the first field moving on to the second.
#pragma once

#include "platform/windef.h"

class QDialog;
class QLayout;
class QLineEdit;
class QPushButton;
class QWidget;

// The keypad's plus, minus and decimal keys (0x6B, 0x6D, 0x6E, also the letters "k", "m"
// and "n") as "+", "-" and "."; any other code as it is.
UINT KeypadChar(UINT code);
// The field gets the focus; a character other than 0 becomes its whole text with the
// caret after it, 0 selects the whole text. The caret stays where it was put even when
// the dialog later selects a focused field's text.
void SeedEdit(QLineEdit* edit, UINT ch);
// On every change of first: the text is cut before its first comma, and when something
// stood before the comma the focus goes on to next with its whole text selected.
void InstallCommaHandOver(QLineEdit* first, QWidget* next);
// The window's layout as the value dialogs have it: the fields on the left, taking stretch
// parts of any width to spare, and OK above Cancel at the top of a column on the right.
void LayOutBesideButtons(QDialog& window, QLayout* fields, int stretch, QPushButton* ok, QPushButton* cancel);
