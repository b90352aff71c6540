// Fuzz target of the MD2 loader: any bytes loaded as a model, then every vertex the drawing reads.
#include <cstdint>

#include "fichier_entree.h"
#include "modeleMD2.h"

namespace {

// Reads every array entry that AfficheFrame and AfficheInterpol reach, the way they reach it, so that
// an index the loader let through out of its array shows up under AddressSanitizer.
float ParcourirCommeLeDessin(const ModeleMD2& modele) {
  const EnteteMD2& e = modele.m_entete;
  float somme = 0.0f;
  for (int f = 0; f < e.nbFrames; ++f) {
    Exiger(modele.EstFrame(f), "frame annoncée absente");
    const FrameMD2& frame = modele.m_frames[f];
    for (int i = 0; i < e.nbTriangles; ++i) {
      const TriangleMD2& triangle = modele.m_triangles[i];
      for (int coin = 0; coin < 3; ++coin) {
        const SommetMD2& s = frame.sommets[triangle.sommets[coin]];
        const CoordTextureMD2& c = modele.m_coordTexture[triangle.coordTexture[coin]];
        somme += ModeleMD2::m_kAnorms[s.normale][0] + s.v[0] * frame.echelle[0] + frame.translation[0];
        somme += static_cast<float>(c.s) / e.largeurPeau + static_cast<float>(c.t) / e.hauteurPeau;
      }
    }
  }
  Exiger(!modele.EstFrame(e.nbFrames) && !modele.EstFrame(-1), "frame hors bornes acceptée");
  return somme;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* octets, size_t taille) {
  const std::string chemin = EcrireEntree(".md2", octets, taille);
  ModeleMD2 modele;
  // Twice: the second load must first release everything the first one kept.
  for (int fois = 0; fois < 2; ++fois) {
    if (!modele.ChargeModele(chemin)) {
      Exiger(modele.m_frames == nullptr && modele.m_entete.nbFrames == 0, "modèle refusé mais pas vide");
      return 0;
    }
    // A NaN sum is fine (the file's floats are anything); only the reads matter.
    volatile float somme = ParcourirCommeLeDessin(modele);
    (void)somme;
  }
  modele.LibereModele();
  Exiger(!modele.EstFrame(0), "modèle libéré qui dessine encore");
  return 0;
}
