// Controls of the set-up pages, each named by its control id so that the pages and the
// tests find them as the framework finds a dialog item.
#pragma once
#include "platform/windef.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

QLineEdit* NewEdit(QWidget& page, UINT nID);
// A label with a Windows-1252 text; nID 0 for a plain caption. With a buddy, "&" marks the
// mnemonic that moves the focus to it.
QLabel* NewLabel(QWidget& page, UINT nID, const char* text, QWidget* buddy = nullptr);
QPushButton* NewButton(QWidget& page, UINT nID, const char* text);
QListWidget* NewList(QWidget& page, UINT nID);
// A drop-down list (not editable).
QComboBox* NewCombo(QWidget& page, UINT nID);
