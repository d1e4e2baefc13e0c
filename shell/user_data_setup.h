// First-run and after-update set-up of the user's documents and data folders.
#pragma once
#include <string>

// Fills the user's folders of the program from the installation's "Documents" and "AppData"
// when a folder is missing or the user's stamp is missing, in the future or older than the
// installation's stamp (in stampFolder); then stamps the user's data folder.
// -1: start-up must end (its message was shown); 0: the user's copy is current; 1: copied.
int SetUpUserData(const std::string& title, const std::string& stampFolder, bool reportSuccess);
