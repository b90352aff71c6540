// Wall clock, VmHWM, heap in use and medians for the benchmark.
#include "mesure.h"

#include <malloc.h>
#include <sys/resource.h>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>

// Reads the clocks and memory counters afresh at each call, as doubles in milliseconds or MiB, and
// reduces samples to a median; no state is kept, so a caller times a span by subtracting two
// readings.
double MaintenantMs() {
  const auto depuisOrigine = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration<double, std::milli>(depuisOrigine).count();
}

double PicMemoireMo() {
  std::ifstream etat("/proc/self/status");
  std::string ligne;
  const std::string cle = "VmHWM:";
  while (std::getline(etat, ligne)) {
    if (ligne.compare(0, cle.size(), cle) != 0) continue;
    // stod skips the blanks before the number and stops at the unit: 12345 kB comes out as about
    // 12.06 MiB.
    const double kio = std::stod(ligne.substr(cle.size()));  // the line reads "VmHWM:  12345 kB"
    return kio / 1024.0;
  }
  return -1.0;
}

double TasUtiliseMo() { return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0); }

double TempsProcesseurMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // 1 s and 500000 µs give 1500 ms.
  const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Taken by value, so the sort leaves the caller's vector in its own order.
double Mediane(std::vector<double> valeurs) {
  if (valeurs.empty()) return 0.0;
  std::sort(valeurs.begin(), valeurs.end());
  const size_t milieu = valeurs.size() / 2;
  if (valeurs.size() % 2 == 1) return valeurs[milieu];
  // With four values milieu is 2, so indices 1 and 2 are averaged.
  return (valeurs[milieu - 1] + valeurs[milieu]) / 2.0;
}
