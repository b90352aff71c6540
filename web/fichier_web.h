// What the page's programs share: a file of the page's own file system written whole, and text put in JSON.
#ifndef VIRELUNE_WEB_FICHIER_WEB_H
#define VIRELUNE_WEB_FICHIER_WEB_H

#include <string>

// Writes texte into the file at the absolute path chemin of the page's memory file system, making its folder;
// false when it cannot be written.
bool EcrireFichierDeLaPage(const std::string& chemin, const std::string& texte);

// texte as the inside of a JSON string: quotes, backslashes and every control character escaped.
std::string EnChaineJSON(const std::string& texte);

#endif
