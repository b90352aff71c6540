// Whole games on small levels: how the rules turn keys and grid cells into the ball's moves.
#include <gtest/gtest.h>

#include "partie_test.h"
#include "parties_moteur.h"

namespace {

using Mouvements = PartieDuTableau;

TEST_P(Mouvements, FinissentDansLEtatAttendu) { JouerLeCas(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Partie, Mouvements, testing::ValuesIn(CasDeMouvement()), NomDuCas);

}  // namespace
