// A small failure counter shared by the data checks: each failed check prints one line and counts.
#ifndef GENERATEUR_VERIFICATION_H
#define GENERATEUR_VERIFICATION_H

#include <cstdio>
#include <string>

class Verification {
 public:
  void Verifier(bool condition, const std::string& message) {
    if (!condition) {
      std::printf("ECHEC %s\n", message.c_str());
      ++m_echecs;
    }
  }
  int Code() const { return m_echecs == 0 ? 0 : 1; }

 private:
  int m_echecs = 0;
};

#endif
