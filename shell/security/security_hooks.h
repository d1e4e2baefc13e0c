// Where the rights live: the main frame owns the live rights table and the mode the next
// start begins in. The frame installs the hooks when it exists; tests install their own.
#pragma once

class CSecurityTable;

struct SecurityHooks {
    CSecurityTable* (*table)();
    // "Preferences"/"InitialMode" as the frame holds it until it writes it at close.
    int (*defaultMode)();
    void (*setDefaultMode)(int mode);
};

// Copies the hooks (null removes them).
void SecurityInstallHooks(const SecurityHooks* hooks);

// The main frame's table, or null without a frame.
CSecurityTable* SecurityFrameTable();
// The frame's default mode: 1 (Administrator) without a frame, where setting it is lost.
int SecurityDefaultMode();
void SecuritySetDefaultMode(int mode);
