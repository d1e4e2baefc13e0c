// The integer drawing settings of "CAD SETTINGS" that the application object keeps and the
// other subsystems read (status text, grid, DXF precision, undo limits...).
#pragma once

struct CCadSettings {
    CCadSettings(); // every field at its default of the settings table

    int undoViewActions;
    int statusTextSize;
    int statusTextColor;
    int gridColor;
    int dxfPrecision;
    int statusTextPrecision;
    int selectOnImport;
    int selEntBoxSize;
    int slowGridDraw;
    int renameDuplicateLayers;
    int previewFile;
    int maxUndoEvents;

    // The integer keys in table order through the current profile; a missing key keeps
    // its default, a negative "MaxUndoEvents" reads as 0.
    void Load();
    void Save() const;
};

// The program's one record, owned for the application object.
CCadSettings& GetCadSettings();
