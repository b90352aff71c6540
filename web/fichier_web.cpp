// Writing the page's memory files and quoting text for the page's JSON.
#include "fichier_web.h"

#include <emscripten.h>

#include <cstdio>

// Writes a string byte for byte to a file, creating its parent folders, and separately escapes
// text for JSON byte by byte.
bool EcrireFichierDeLaPage(const std::string& chemin, const std::string& texte) {
  const std::string dossier = chemin.substr(0, chemin.rfind('/'));
  if (!dossier.empty()) EM_ASM({ FS.mkdirTree(UTF8ToString($0)); }, dossier.c_str());
  std::FILE* fichier = std::fopen(chemin.c_str(), "wb");
  if (fichier == nullptr) return false;
  const bool ecrit = std::fwrite(texte.data(), 1, texte.size(), fichier) == texte.size();
  // fclose goes first so the file closes even after a short write; its flush can fail too.
  return std::fclose(fichier) == 0 && ecrit;
}

std::string EnChaineJSON(const std::string& texte) {
  std::string json;
  for (char c : texte) {
    // Were char signed, UTF-8 bytes such as 0xC3 would be negative and wrongly escaped below.
    const unsigned char octet = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (c == '\n') {
      json += "\\n";
    } else if (octet < 0x20) {
      char code[8];
      std::snprintf(code, sizeof code, "\\u%04x", octet);
      json += code;
    } else {
      json += c;
    }
  }
  return json;
}
