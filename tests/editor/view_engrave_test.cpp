// Engrave from the view: with a library missing the one message names it (materials
// first, then tools); with both there the wizard opens over the view; the command is off
// while the wizard is open.
#include "editor/view_hooks.h"
#include "platform/cmdui.h"
#include "platform/resource_ids.h"
#include "tests/editor/view_harness_support.h"

#include <gtest/gtest.h>

namespace {

CWnd* g_wizardParent = nullptr;
int g_wizardOpen = 0;

class Engrave : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_wizardParent = nullptr;
        g_wizardOpen = 0;
        ViewAppHooks hooks = EditorViewHooks();
        hooks.openEngravingWizard = [](CWnd* view) { g_wizardParent = view; };
        hooks.wizardOpen = [] { return g_wizardOpen; };
        EditorInstallViewHooks(&hooks);
        h.Cam().m_materialLibPath = "/data/material.dat";
        h.Cam().m_toolLibPath = "/data/dvmtools.ini";
    }
    ViewHarness h;
};

const char kHeader[] = "Missing library, use Engraving Setup/Files dialog to set library pathnames. ";

}  // namespace

TEST_F(Engrave, AMissingLibraryIsNamedAndTheWizardStaysShut)
{
    const struct {
        int materials, tools;
        std::string text;
    } rows[] = {
        {0, 0, std::string(kHeader) + "\nUnable to find Materials library [/data/material.dat]." +
                   "\nUnable to find Tools library [/data/dvmtools.ini]."},
        {1, 0, std::string(kHeader) + "\nUnable to find Tools library [/data/dvmtools.ini]."},
        {0, 1, std::string(kHeader) + "\nUnable to find Materials library [/data/material.dat]."},
    };
    for (const auto& r : rows) {
        h.Cam().m_materialsLoaded = r.materials;
        h.Cam().m_toolsLoaded = r.tools;
        h.cmd(ID_ENGRAVE);
        EXPECT_EQ(h.MessageTexts().back(), r.text);
    }
    EXPECT_EQ(g_wizardParent, nullptr);
}

TEST_F(Engrave, WithBothLibrariesTheWizardOpensAndTheCommandIsOffWhileItIs)
{
    h.Cam().m_materialsLoaded = 1;
    h.Cam().m_toolsLoaded = 1;
    CCmdUI on(ID_ENGRAVE);
    on.DoUpdate(&h.Frame(), TRUE);
    EXPECT_TRUE(on.m_bEnabled);
    h.cmd(ID_ENGRAVE);
    EXPECT_EQ(g_wizardParent, &h.View());
    EXPECT_TRUE(h.MessageTexts().empty());
    g_wizardOpen = 1;
    CCmdUI ui(ID_ENGRAVE);
    ui.DoUpdate(&h.Frame(), TRUE);
    EXPECT_FALSE(ui.m_bEnabled);
    // Without a wizard to open the command stays off.
    g_wizardOpen = 0;
    ViewAppHooks hooks = EditorViewHooks();
    hooks.openEngravingWizard = nullptr;
    EditorInstallViewHooks(&hooks);
    CCmdUI off(ID_ENGRAVE);
    off.DoUpdate(&h.Frame(), TRUE);
    EXPECT_FALSE(off.m_bEnabled);
}
