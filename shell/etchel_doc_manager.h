// The program's file prompts: every drawing prompt (Open, Save As, Import) opens in the
// folder used last, shows the preview of the file pointed at, appends ".dxf" to a name
// typed without an extension, and remembers the folder of the file chosen. And the
// folder chooser.
#pragma once
#include "platform/doc_manager.h"
#include "shell/file_preview.h"

#include <string>

class CEtchelDocManager : public CDocManager {
public:
    void PreparePrompt(FilePrompt& prompt) override;
    void OnPromptChosen(const FilePrompt& prompt) override;
    CFilePreview& GetPreview() { return m_preview; }

private:
    CFilePreview m_preview;
};

// The folder part of a path, with its final "/".
std::string FolderOfPath(const std::string& path);

// Lets the user choose a folder, starting in the given one when it is not empty. TRUE with
// the folder (no final "/", "/" for the root); FALSE leaves it unchanged.
BOOL BrowseForFolder(std::string& folder);
