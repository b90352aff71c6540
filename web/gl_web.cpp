// The OpenGL 1 calls the browser's GL emulation lacks or gets wrong: immediate mode, display lists, attribute stacks.
#include <GL/gl.h>
#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "port_web.h"

namespace {

// The emulation's own functions, taken by name through SDL once: the port's replacements call them for what
// the emulation does right.
template <typename Fonction>
Fonction Prendre(const char* nom) {
  return reinterpret_cast<Fonction>(SDL_GL_GetProcAddress(nom));
}

struct Emulation {
  void (*Color4f)(GLfloat, GLfloat, GLfloat, GLfloat) = Prendre<decltype(Color4f)>("glColor4f");
  void (*BindTexture)(GLenum, GLuint) = Prendre<decltype(BindTexture)>("glBindTexture");
  void (*Lightfv)(GLenum, GLenum, const GLfloat*) = Prendre<decltype(Lightfv)>("glLightfv");
  void (*PixelStorei)(GLenum, GLint) = Prendre<decltype(PixelStorei)>("glPixelStorei");
  void (*TexImage2D)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum,
                     const void*) = Prendre<decltype(TexImage2D)>("glTexImage2D");
  GLboolean (*IsEnabled)(GLenum) = Prendre<decltype(IsEnabled)>("glIsEnabled");
  void (*Hint)(GLenum, GLenum) = Prendre<decltype(Hint)>("glHint");
  void (*GetFloatv)(GLenum, GLfloat*) = Prendre<decltype(GetFloatv)>("glGetFloatv");
  void (*EnableClientState)(GLenum) = Prendre<decltype(EnableClientState)>("glEnableClientState");
  void (*DisableClientState)(GLenum) = Prendre<decltype(DisableClientState)>("glDisableClientState");
  void (*VertexPointer)(GLint, GLenum, GLsizei, const void*) = Prendre<decltype(VertexPointer)>("glVertexPointer");
  void (*NormalPointer)(GLenum, GLsizei, const void*) = Prendre<decltype(NormalPointer)>("glNormalPointer");
  void (*TexCoordPointer)(GLint, GLenum, GLsizei,
                          const void*) = Prendre<decltype(TexCoordPointer)>("glTexCoordPointer");
  void (*ColorPointer)(GLint, GLenum, GLsizei, const void*) = Prendre<decltype(ColorPointer)>("glColorPointer");
  void (*DrawArrays)(GLenum, GLint, GLsizei) = Prendre<decltype(DrawArrays)>("glDrawArrays");
  void (*Enable)(GLenum) = Prendre<decltype(Enable)>("glEnable");
  void (*Disable)(GLenum) = Prendre<decltype(Disable)>("glDisable");
  const GLubyte* (*GetString)(GLenum) = Prendre<decltype(GetString)>("glGetString");
};

const Emulation& Gl() {
  static const Emulation emulation;
  return emulation;
}

struct Sommet {
  GLfloat position[4];
  GLfloat normale[3];
  GLfloat texture[2];
  GLfloat couleur[4];
};

// One glBegin/glEnd block. The emulation packs the attributes of a block into one stream, so each vertex
// must carry every attribute the block gives: those given once per face are repeated on each vertex.
struct Primitive {
  GLenum mode = 0;
  bool normales = false;
  bool textures = false;
  bool couleurs = false;
  std::vector<Sommet> sommets;
};

// One entry of a display list: a texture bound (texture) or a block drawn (primitive).
struct Commande {
  bool lier = false;
  GLuint texture = 0;
  Primitive primitive;
};

// The current attributes, as GL keeps them between and inside blocks.
Sommet g_courant = {{0, 0, 0, 1}, {0, 0, 1}, {0, 0}, {1, 1, 1, 1}};
bool g_dansBloc = false;
Primitive g_bloc;

std::map<GLuint, std::vector<Commande>> g_listes;
GLuint g_prochaineListe = 1;
std::vector<Commande>* g_listeEnCours = nullptr;  // nullptr: the calls are carried out at once
GLuint g_numeroEnCours = 0;
GLenum g_modeListe = 0;

// Separate triangles or quads add up into one block, which the emulation draws in one call; past this many
// vertices a new block starts, to stay inside the emulation's temporary buffers.
const size_t SOMMETS_PAR_BLOC = 8192;

// ---- Lighting ----
// The emulation lights every light as a directional one, though the game's light stands at a point in
// front of the viewer: lit blocks are lit here instead, per vertex, as fixed-function GL does with the
// default material and light model the game keeps, and drawn unlit with the colours found.

const int NOMBRE_LUMIERES = 8;
const GLfloat AMBIANTE_DU_MODELE = 0.2f;  // GL_LIGHT_MODEL_AMBIENT, each of r, g, b
const GLfloat MATIERE_AMBIANTE = 0.2f;    // GL_AMBIENT of the default material
const GLfloat MATIERE_DIFFUSE = 0.8f;     // GL_DIFFUSE of the default material, whose alpha is 1

struct Lumiere {
  bool allumee = false;
  GLfloat position[4] = {0, 0, 1, 0};  // in eye coordinates, as given under the model-view matrix then
  GLfloat ambiante[4] = {0, 0, 0, 1};
  GLfloat diffuse[4] = {0, 0, 0, 1};  // white for light 0
};

bool g_eclairage = false;
Lumiere g_lumieres[NOMBRE_LUMIERES];

struct PremiereLumiereBlanche {
  PremiereLumiereBlanche() {
    for (int i = 0; i < 3; ++i) g_lumieres[0].diffuse[i] = 1;
  }
} g_premiereLumiereBlanche;

int IndiceLumiere(GLenum lumiere) {
  const int indice = static_cast<int>(lumiere) - GL_LIGHT0;
  return indice >= 0 && indice < NOMBRE_LUMIERES ? indice : -1;
}

// m (column-major 4 x 4) applied to (x, y, z, w).
void Transformer(const GLfloat m[16], const GLfloat v[4], GLfloat resultat[4]) {
  for (int ligne = 0; ligne < 4; ++ligne)
    resultat[ligne] = m[ligne] * v[0] + m[4 + ligne] * v[1] + m[8 + ligne] * v[2] + m[12 + ligne] * v[3];
}

void Normer(GLfloat v[3]) {
  const GLfloat longueur = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (longueur == 0) return;
  for (int i = 0; i < 3; ++i) v[i] /= longueur;
}

// The matrix that carries normals to eye coordinates: the inverse transpose of the model-view's 3 x 3 part,
// row-major; any multiple of it will do since normals are normalised afterwards.
void MatriceDesNormales(const GLfloat m[16], GLfloat n[9]) {
  const GLfloat a = m[0], b = m[4], c = m[8], d = m[1], e = m[5], f = m[9], g = m[2], h = m[6], i = m[10];
  // Cofactors of the 3 x 3 part: the transpose of its inverse up to the determinant.
  const GLfloat cofacteurs[9] = {e * i - f * h, f * g - d * i, d * h - e * g, c * h - b * i, a * i - c * g,
                                 b * g - a * h, b * f - c * e, c * d - a * f, a * e - b * d};
  std::memcpy(n, cofacteurs, sizeof cofacteurs);
}

void Eclairer(const Sommet& s, const GLfloat modeleVue[16], const GLfloat normales[9], GLfloat couleur[4]) {
  GLfloat oeil[4];
  Transformer(modeleVue, s.position, oeil);
  GLfloat normale[3];
  for (int ligne = 0; ligne < 3; ++ligne)
    normale[ligne] = normales[ligne * 3] * s.normale[0] + normales[ligne * 3 + 1] * s.normale[1] +
                     normales[ligne * 3 + 2] * s.normale[2];
  Normer(normale);
  for (int k = 0; k < 3; ++k) couleur[k] = AMBIANTE_DU_MODELE * MATIERE_AMBIANTE;
  couleur[3] = 1;
  for (const Lumiere& lumiere : g_lumieres) {
    if (!lumiere.allumee) continue;
    GLfloat direction[3];
    for (int k = 0; k < 3; ++k) {
      direction[k] = lumiere.position[3] == 0 ? lumiere.position[k]
                                              : lumiere.position[k] / lumiere.position[3] - oeil[k] / oeil[3];
    }
    Normer(direction);
    const GLfloat incidence =
        std::max(0.0f, normale[0] * direction[0] + normale[1] * direction[1] + normale[2] * direction[2]);
    for (int k = 0; k < 3; ++k)
      couleur[k] += lumiere.ambiante[k] * MATIERE_AMBIANTE + incidence * lumiere.diffuse[k] * MATIERE_DIFFUSE;
  }
  for (int k = 0; k < 3; ++k) couleur[k] = std::min(1.0f, couleur[k]);
}

// A block handed to the emulation as client arrays, a few calls whatever its size, rather than call by
// call. couleurs, when not null, gives each vertex's colour and stands for the block's own.
void DessinerTableaux(const Primitive& bloc, const std::vector<GLfloat>* couleurs) {
  static std::vector<GLfloat> positions, normales, textures, couleursDuBloc;
  positions.clear();
  normales.clear();
  textures.clear();
  couleursDuBloc.clear();
  for (const Sommet& s : bloc.sommets) {
    positions.insert(positions.end(), s.position, s.position + 4);
    if (bloc.normales) normales.insert(normales.end(), s.normale, s.normale + 3);
    if (bloc.textures) textures.insert(textures.end(), s.texture, s.texture + 2);
    if (bloc.couleurs) couleursDuBloc.insert(couleursDuBloc.end(), s.couleur, s.couleur + 4);
  }
  const std::vector<GLfloat>* teintes = couleurs != nullptr ? couleurs : bloc.couleurs ? &couleursDuBloc : nullptr;
  Gl().EnableClientState(GL_VERTEX_ARRAY);
  Gl().VertexPointer(4, GL_FLOAT, 0, positions.data());
  if (bloc.normales && couleurs == nullptr) {
    Gl().EnableClientState(GL_NORMAL_ARRAY);
    Gl().NormalPointer(GL_FLOAT, 0, normales.data());
  }
  if (bloc.textures) {
    Gl().EnableClientState(GL_TEXTURE_COORD_ARRAY);
    Gl().TexCoordPointer(2, GL_FLOAT, 0, textures.data());
  }
  if (teintes != nullptr) {
    Gl().EnableClientState(GL_COLOR_ARRAY);
    Gl().ColorPointer(4, GL_FLOAT, 0, teintes->data());
  }
  Gl().DrawArrays(bloc.mode, 0, static_cast<GLsizei>(bloc.sommets.size()));
  Gl().DisableClientState(GL_VERTEX_ARRAY);
  Gl().DisableClientState(GL_NORMAL_ARRAY);
  Gl().DisableClientState(GL_TEXTURE_COORD_ARRAY);
  Gl().DisableClientState(GL_COLOR_ARRAY);
}

void DessinerEclaire(const Primitive& bloc) {
  GLfloat modeleVue[16];
  Gl().GetFloatv(GL_MODELVIEW_MATRIX, modeleVue);
  GLfloat normales[9];
  MatriceDesNormales(modeleVue, normales);
  static std::vector<GLfloat> couleurs;
  couleurs.resize(bloc.sommets.size() * 4);
  for (size_t i = 0; i < bloc.sommets.size(); ++i) Eclairer(bloc.sommets[i], modeleVue, normales, &couleurs[i * 4]);
  Gl().Disable(GL_LIGHTING);
  DessinerTableaux(bloc, &couleurs);
  Gl().Enable(GL_LIGHTING);
}

bool Cumulable(GLenum mode) { return mode == GL_QUADS || mode == GL_TRIANGLES || mode == GL_LINES; }

void Dessiner(const Primitive& bloc) {
  if (g_eclairage) {
    DessinerEclaire(bloc);
  } else {
    DessinerTableaux(bloc, nullptr);
  }
}

void Enregistrer(const Primitive& bloc) {
  Commande* derniere = g_listeEnCours->empty() ? nullptr : &g_listeEnCours->back();
  if (derniere != nullptr && !derniere->lier && derniere->primitive.mode == bloc.mode && Cumulable(bloc.mode) &&
      derniere->primitive.normales == bloc.normales && derniere->primitive.textures == bloc.textures &&
      derniere->primitive.couleurs == bloc.couleurs &&
      derniere->primitive.sommets.size() + bloc.sommets.size() <= SOMMETS_PAR_BLOC) {
    derniere->primitive.sommets.insert(derniere->primitive.sommets.end(), bloc.sommets.begin(), bloc.sommets.end());
    return;
  }
  Commande commande;
  commande.primitive = bloc;
  g_listeEnCours->push_back(commande);
}

// A texture bound again while a list is recorded, with nothing drawn since the last bind of the same one,
// changes nothing: leaving it out lets the blocks on both sides add up.
bool LiaisonInutile(GLuint texture) {
  GLuint liee = 0;
  bool trouvee = false;
  for (auto c = g_listeEnCours->rbegin(); c != g_listeEnCours->rend(); ++c) {
    if (c->lier) {
      liee = c->texture;
      trouvee = true;
      break;
    }
  }
  return trouvee && liee == texture;
}

void Sommet4(GLfloat x, GLfloat y, GLfloat z) {
  if (!g_dansBloc) return;
  Sommet s = g_courant;
  s.position[0] = x;
  s.position[1] = y;
  s.position[2] = z;
  s.position[3] = 1;
  g_bloc.sommets.push_back(s);
}

void Couleur(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
  const GLfloat valeurs[4] = {r, g, b, a};
  std::memcpy(g_courant.couleur, valeurs, sizeof valeurs);
  if (g_dansBloc) {
    g_bloc.couleurs = true;
  } else {
    Gl().Color4f(r, g, b, a);
  }
}

// Pixel store parameters WebGL 1 has not: only their default value is accepted, and it changes nothing.
bool StockageAbsentDeWebGL(GLenum parametre) {
  return parametre == GL_UNPACK_ROW_LENGTH || parametre == GL_UNPACK_SKIP_ROWS || parametre == GL_UNPACK_SKIP_PIXELS ||
         parametre == GL_PACK_ROW_LENGTH || parametre == GL_PACK_SKIP_ROWS || parametre == GL_PACK_SKIP_PIXELS;
}

struct StockagePixels {
  GLint alignementLecture = 4;   // GL_UNPACK_ALIGNMENT, bytes
  GLint alignementEcriture = 4;  // GL_PACK_ALIGNMENT, bytes
};
StockagePixels g_stockage;
std::vector<StockagePixels> g_pileClient;

// The capabilities the game switches, saved by glPushAttrib whatever the mask asks.
const GLenum CAPACITES[] = {GL_LIGHTING,  GL_TEXTURE_2D, GL_BLEND,     GL_DEPTH_TEST,
                            GL_CULL_FACE, GL_ALPHA_TEST, GL_NORMALIZE, GL_LIGHT0};
const size_t NOMBRE_CAPACITES = sizeof CAPACITES / sizeof CAPACITES[0];
std::vector<std::vector<bool>> g_pileAttributs;

// WebGL 1 wants the internal format to be the format itself, and knows no BGR.
GLint FormatInterneWebGL(GLint formatInterne, GLenum format) {
  if (format == GL_RGB || format == GL_RGBA || format == GL_LUMINANCE || format == GL_LUMINANCE_ALPHA ||
      format == GL_ALPHA)
    return static_cast<GLint>(format);
  return formatInterne;
}

}  // namespace

extern "C" {

void glBegin(GLenum mode) {
  g_dansBloc = true;
  g_bloc = Primitive();
  g_bloc.mode = mode;
}

void glEnd() {
  if (!g_dansBloc) return;
  g_dansBloc = false;
  if (g_bloc.sommets.empty()) return;
  if (g_listeEnCours != nullptr) {
    Enregistrer(g_bloc);
  } else {
    Dessiner(g_bloc);
  }
  if (g_bloc.couleurs)
    Gl().Color4f(g_courant.couleur[0], g_courant.couleur[1], g_courant.couleur[2], g_courant.couleur[3]);
}

void glVertex2f(GLfloat x, GLfloat y) { Sommet4(x, y, 0); }
void glVertex2fv(const GLfloat* v) { Sommet4(v[0], v[1], 0); }
void glVertex3f(GLfloat x, GLfloat y, GLfloat z) { Sommet4(x, y, z); }
void glVertex3fv(const GLfloat* v) { Sommet4(v[0], v[1], v[2]); }
void glVertex3i(GLint x, GLint y, GLint z) { Sommet4(x, y, z); }
void glVertex3iv(const GLint* v) { Sommet4(v[0], v[1], v[2]); }
void glVertex3dv(const GLdouble* v) {
  Sommet4(static_cast<GLfloat>(v[0]), static_cast<GLfloat>(v[1]), static_cast<GLfloat>(v[2]));
}

void glNormal3f(GLfloat x, GLfloat y, GLfloat z) {
  g_courant.normale[0] = x;
  g_courant.normale[1] = y;
  g_courant.normale[2] = z;
  if (g_dansBloc) g_bloc.normales = true;
}
void glNormal3fv(const GLfloat* v) { glNormal3f(v[0], v[1], v[2]); }

void glTexCoord2f(GLfloat s, GLfloat t) {
  g_courant.texture[0] = s;
  g_courant.texture[1] = t;
  if (g_dansBloc) g_bloc.textures = true;
}
void glTexCoord2fv(const GLfloat* v) { glTexCoord2f(v[0], v[1]); }
void glTexCoord2iv(const GLint* v) { glTexCoord2f(static_cast<GLfloat>(v[0]), static_cast<GLfloat>(v[1])); }

void glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) { Couleur(r, g, b, a); }
void glColor3f(GLfloat r, GLfloat g, GLfloat b) { Couleur(r, g, b, 1); }
void glColor4ub(GLubyte r, GLubyte g, GLubyte b, GLubyte a) { Couleur(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f); }
void glColor3ub(GLubyte r, GLubyte g, GLubyte b) { Couleur(r / 255.0f, g / 255.0f, b / 255.0f, 1); }

void glBindTexture(GLenum cible, GLuint texture) {
  if (g_listeEnCours == nullptr) {
    Gl().BindTexture(cible, texture);
    return;
  }
  if (LiaisonInutile(texture)) return;
  Commande commande;
  commande.lier = true;
  commande.texture = texture;
  g_listeEnCours->push_back(commande);
}

// Display lists hold what the game compiles into them: texture binds and glBegin/glEnd blocks.
GLuint glGenLists(GLsizei nombre) {
  if (nombre <= 0) return 0;
  const GLuint premiere = g_prochaineListe;
  for (GLsizei i = 0; i < nombre; ++i) g_listes[premiere + i];
  g_prochaineListe += static_cast<GLuint>(nombre);
  return premiere;
}

void glNewList(GLuint liste, GLenum mode) {
  const auto trouvee = g_listes.find(liste);
  if (trouvee == g_listes.end() || g_listeEnCours != nullptr) return;
  trouvee->second.clear();
  g_listeEnCours = &trouvee->second;
  g_numeroEnCours = liste;
  g_modeListe = mode;
}

void glEndList() {
  if (g_listeEnCours == nullptr) return;
  g_listeEnCours = nullptr;
  if (g_modeListe == GL_COMPILE_AND_EXECUTE) glCallList(g_numeroEnCours);
}

void glCallList(GLuint liste) {
  const auto trouvee = g_listes.find(liste);
  if (trouvee == g_listes.end()) return;
  for (const Commande& commande : trouvee->second) {
    if (commande.lier) {
      Gl().BindTexture(GL_TEXTURE_2D, commande.texture);
    } else {
      Dessiner(commande.primitive);
    }
  }
}

void glDeleteLists(GLuint premiere, GLsizei nombre) {
  for (GLsizei i = 0; i < nombre; ++i) g_listes.erase(premiere + static_cast<GLuint>(i));
}

GLboolean glIsList(GLuint liste) { return g_listes.count(liste) != 0 ? GL_TRUE : GL_FALSE; }

void glLightfv(GLenum lumiere, GLenum parametre, const GLfloat* valeurs) {
  Gl().Lightfv(lumiere, parametre, valeurs);
  const int indice = IndiceLumiere(lumiere);
  if (indice < 0) return;
  Lumiere& l = g_lumieres[indice];
  if (parametre == GL_POSITION) {
    GLfloat modeleVue[16];
    Gl().GetFloatv(GL_MODELVIEW_MATRIX, modeleVue);
    Transformer(modeleVue, valeurs, l.position);
  } else if (parametre == GL_AMBIENT) {
    std::memcpy(l.ambiante, valeurs, sizeof l.ambiante);
  } else if (parametre == GL_DIFFUSE) {
    std::memcpy(l.diffuse, valeurs, sizeof l.diffuse);
  }
}

void glLightiv(GLenum lumiere, GLenum parametre, const GLint* valeurs) {
  const GLfloat reels[4] = {static_cast<GLfloat>(valeurs[0]), static_cast<GLfloat>(valeurs[1]),
                            static_cast<GLfloat>(valeurs[2]), static_cast<GLfloat>(valeurs[3])};
  glLightfv(lumiere, parametre, reels);
}

void glEnable(GLenum capacite) {
  if (capacite == GL_LIGHTING) g_eclairage = true;
  if (IndiceLumiere(capacite) >= 0) g_lumieres[IndiceLumiere(capacite)].allumee = true;
  Gl().Enable(capacite);
}

void glDisable(GLenum capacite) {
  if (capacite == GL_LIGHTING) g_eclairage = false;
  if (IndiceLumiere(capacite) >= 0) g_lumieres[IndiceLumiere(capacite)].allumee = false;
  Gl().Disable(capacite);
}

void glPixelStorei(GLenum parametre, GLint valeur) {
  if (StockageAbsentDeWebGL(parametre)) return;
  if (parametre == GL_UNPACK_ALIGNMENT) g_stockage.alignementLecture = valeur;
  if (parametre == GL_PACK_ALIGNMENT) g_stockage.alignementEcriture = valeur;
  Gl().PixelStorei(parametre, valeur);
}

// WebGL 1 knows only the mipmap hint; the others are advice a renderer may ignore.
void glHint(GLenum cible, GLenum mode) {
  if (cible == GL_GENERATE_MIPMAP_HINT) Gl().Hint(cible, mode);
}

void glPushClientAttrib(GLbitfield) { g_pileClient.push_back(g_stockage); }

void glPopClientAttrib() {
  if (g_pileClient.empty()) return;
  g_stockage = g_pileClient.back();
  g_pileClient.pop_back();
  Gl().PixelStorei(GL_UNPACK_ALIGNMENT, g_stockage.alignementLecture);
  Gl().PixelStorei(GL_PACK_ALIGNMENT, g_stockage.alignementEcriture);
}

void glPushAttrib(GLbitfield) {
  std::vector<bool> etats(NOMBRE_CAPACITES);
  for (size_t i = 0; i < NOMBRE_CAPACITES; ++i) etats[i] = Gl().IsEnabled(CAPACITES[i]) == GL_TRUE;
  g_pileAttributs.push_back(etats);
}

void glPopAttrib() {
  if (g_pileAttributs.empty()) return;
  const std::vector<bool> etats = g_pileAttributs.back();
  g_pileAttributs.pop_back();
  for (size_t i = 0; i < NOMBRE_CAPACITES; ++i) {
    if (etats[i]) {
      glEnable(CAPACITES[i]);
    } else {
      glDisable(CAPACITES[i]);
    }
  }
}

void glTexImage2D(GLenum cible, GLint niveau, GLint formatInterne, GLsizei largeur, GLsizei hauteur, GLint bord,
                  GLenum format, GLenum type, const void* pixels) {
  if ((format != GL_BGR && format != GL_BGRA) || type != GL_UNSIGNED_BYTE || pixels == nullptr) {
    Gl().TexImage2D(cible, niveau, FormatInterneWebGL(formatInterne, format), largeur, hauteur, bord, format, type,
                    pixels);
    return;
  }
  // Rows padded to the unpacking alignment, as GL reads them.
  const int octets = format == GL_BGR ? 3 : 4;
  const int alignement = g_stockage.alignementLecture > 0 ? g_stockage.alignementLecture : 1;
  const size_t pas = (static_cast<size_t>(largeur) * octets + alignement - 1) / alignement * alignement;
  const GLubyte* source = static_cast<const GLubyte*>(pixels);
  std::vector<GLubyte> rgb(pas * static_cast<size_t>(hauteur));
  for (GLsizei y = 0; y < hauteur; ++y) {
    for (GLsizei x = 0; x < largeur; ++x) {
      const size_t i = y * pas + static_cast<size_t>(x) * octets;
      rgb[i] = source[i + 2];
      rgb[i + 1] = source[i + 1];
      rgb[i + 2] = source[i];
      if (octets == 4) rgb[i + 3] = source[i + 3];
    }
  }
  const GLenum formatRgb = format == GL_BGR ? GL_RGB : GL_RGBA;
  Gl().TexImage2D(cible, niveau, static_cast<GLint>(formatRgb), largeur, hauteur, bord, formatRgb, type, rgb.data());
}

// WebGL calls itself "WebKit WebGL" whatever draws it: GL_RENDERER names the renderer behind it, as the
// browser gives it through WEBGL_debug_renderer_info, so that the game knows a software one (see
// AnisotropieFiable). The game's context is the canvas's own: asked again for it, the canvas hands back the
// context it has. The game's page reads the name ahead, while the data download, as the browser asks the
// renderer itself at each read (a wait for what it has still to draw). Browsers that keep the name to themselves
// leave the emulation's answer.
const GLubyte* glGetString(GLenum nom) {
  static char moteur[256];
  if (nom != GL_RENDERER) return Gl().GetString(nom);
  // The braces hold JavaScript, which the formatter would break.
  // clang-format off
  const int longueur = EM_ASM_INT({
    var nomReel = Module['vireluneMoteurDeRendu'];
    if (nomReel === undefined) {
      var canvas = Module['canvas'];
      var contexte = canvas ? canvas.getContext('webgl') || canvas.getContext('experimental-webgl') : null;
      var extension = contexte ? contexte.getExtension('WEBGL_debug_renderer_info') : null;
      nomReel = extension ? String(contexte.getParameter(extension.UNMASKED_RENDERER_WEBGL) || "") : "";
    }
    var n = Math.min(nomReel.length, $1 - 1);
    for (var i = 0; i < n; ++i) HEAPU8[$0 + i] = nomReel.charCodeAt(i) & 0x7f;
    HEAPU8[$0 + n] = 0;
    return n;
  }, moteur, static_cast<int>(sizeof moteur));
  // clang-format on
  if (longueur == 0) return Gl().GetString(nom);
  return reinterpret_cast<const GLubyte*>(moteur);
}

}  // extern "C"
