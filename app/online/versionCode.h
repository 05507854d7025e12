// Version codes of the package service: a prefix, a dash and major.minor.patch (QOV-1.0.1568).
#pragma once

#include <QString>

namespace online {

// Splits `code` at dashes (the first two parts count) and its second part at dots (the first
// three count), each number read as decimal (0 when not a number). With fewer than two dash parts
// nothing is set; with fewer than three numbers only `prefix` is set. True when the numbers were
// set; then writes the "SDK Version:" debug line.
bool splitVersionCode(const QString& code, QString& prefix, int& major, int& minor, int& patch);

// The version these checkers compare answers with.
constexpr int kReferenceMajor = 2;
constexpr int kReferenceMinor = 0;
constexpr int kReferencePatch = 0;

}  // namespace online
