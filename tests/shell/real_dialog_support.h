// For tests that run the real Qt dialogs: services that show every modal dialog for real
// (message boxes stay scripted) and a dialog's control by its id.
#pragma once
#include "platform/ui_services.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QString>

class RealDialogUi : public CScriptedUi {
public:
    int DoModal(CModalDialogHost& dialog) override { return dialog.RunModal(); }
};

template <class W>
W* Control(QDialog& dlg, UINT nID)
{
    W* w = dlg.findChild<W*>(QString::number(nID));
    EXPECT_NE(w, nullptr) << nID;
    return w;
}
