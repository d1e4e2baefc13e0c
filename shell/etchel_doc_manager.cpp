#include "shell/etchel_doc_manager.h"

#include "shell/etchel_app.h"

void CEtchelDocManager::PreparePrompt(FilePrompt& prompt)
{
    if (const CEtchelApp* app = GetEtchelApp())
        prompt.initialDir = app->m_strDefaultFolder;
    // Open and Import too: a typed name without an extension means a drawing.
    prompt.defaultExt = "dxf";
    prompt.preview = &m_preview;
}

void CEtchelDocManager::OnPromptChosen(const FilePrompt& prompt)
{
    if (CEtchelApp* app = GetEtchelApp())
        app->m_strDefaultFolder = FolderOfPath(prompt.fileName);
}

std::string FolderOfPath(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

BOOL BrowseForFolder(std::string& folder)
{
    FilePrompt prompt;
    prompt.folderOnly = true;
    prompt.initialDir = folder;
    if (!AfxGetUiServices().PromptForFile(prompt) || prompt.fileName.empty())
        return FALSE;
    std::string chosen = prompt.fileName;
    while (chosen.size() > 1 && chosen.back() == '/')
        chosen.pop_back();
    folder = chosen;
    return TRUE;
}
