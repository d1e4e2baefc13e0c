// Every section and key of "Etchel.ini": type, text format, default, and when it is read
// and written. Each subsystem reads and writes its own sections; this is the catalogue.
#pragma once

enum SettingType {
    kSettingInt,    // decimal text through the integer profile calls
    kSettingText,   // text as it stands, or in the given format
    kSettingDouble, // "%g" text, empty or missing gives the default
};

// When a key is read or written.
enum SettingMoment : unsigned {
    kAtStartUp = 0x01,     // read once at start-up
    kAtClose = 0x02,       // written when the main window closes
    kAtOnce = 0x04,        // written the moment it changes
    kWhenUsed = 0x08,      // read each time it is needed
    kNever = 0x10,         // never written by the program
    kFramework = 0x20,     // the framework's own entry (recent files, bar state, preview pages)
};

struct SettingKey {
    const char* section;
    const char* key;          // "%d" and the like name a family of keys
    SettingType type;
    const char* format;       // text format of a composite value, or nullptr
    const char* defaultValue; // text of the default; nullptr = none (the reader keeps its own)
    unsigned read;            // SettingMoment bits
    unsigned written;         // SettingMoment bits
    const char* owner;        // who reads and writes it
};

extern const SettingKey g_settingsTable[];
extern const int g_settingsTableCount;

// The row of a key (names without regard to case), or nullptr.
const SettingKey* FindSetting(const char* section, const char* key);
// The default of an integer key of the table; 0 when the key is not an integer key.
int SettingDefaultInt(const char* section, const char* key);
