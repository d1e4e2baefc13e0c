// The program's folders: where it runs from, the user's documents and data folders of the
// program, and the installation's template folder that fills them. Every folder text ends
// in "/"; a folder that cannot be obtained is "" after its message box.
#pragma once
#include <string>

std::string GetProgramFolder();
// $XDG_DOCUMENTS_DIR (else ~/Documents) + "Darvomen/".
std::string GetMakerDocumentsFolder();
// $XDG_DATA_HOME (else ~/.local/share) + "Darvomen/".
std::string GetMakerAppDataFolder();
// The common program-files folder + "Darvomen/" + title + "/", holding "Documents",
// "AppData" and the installation stamp. The common folder is $ETCH_SHARE_DIR when set,
// else the "share" folder beside the program's folder.
std::string GetCommonDataFolder(const std::string& title);
std::string GetUserDocumentsFolder(const std::string& title);
std::string GetUserAppDataFolder(const std::string& title);

bool DirectoryExists(const std::string& path);
bool CreateDirectoryIfMissing(const std::string& path);
// Creates every missing level of the path.
bool CreateDirectoryPath(const std::string& path);
// The folder text with a final "/" added when it has none (empty stays empty).
std::string WithFinalSlash(const std::string& folder);
