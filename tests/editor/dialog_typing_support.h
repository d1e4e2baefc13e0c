// Real (offscreen) dialogs typed into: each time the dialog of an id opens, the next of
// the given key runs goes to its focused control as key presses (Unicode text allowed;
// "\r" presses Enter, "\x1b" Esc, "\b" Backspace), and an action may first work on the window.
#pragma once

#include "platform/ui_services.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QDialog;

struct DialogRun {
    QString keys;
    std::function<void(QDialog&)> before;  // may be empty
};

// Installs the handler; the returned count is the number of times the dialog opened.
std::shared_ptr<int> TypeIntoDialog(CScriptedUi& ui, UINT dialogId, std::vector<DialogRun> runs);
// The keys as presses to the widget with the focus in dialog.
void TypeKeys(QDialog& dialog, const QString& keys);
