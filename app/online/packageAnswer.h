// The package service's answer as the update checkers read it.
#pragma once

#include <QString>

namespace online {

// Parses a complete answer: the `version` and `fileUrl` members of its `data` object (empty when
// missing), with the "versionCode:" debug line. False, with the critical log line, when the text
// is not JSON or not an object.
bool readPackageAnswer(const QString& json, QString& versionCode, QString& versionUrl);

// Splits versionCode into the three numbers (left as they are when it does not split) and tells
// whether they differ from the reference version.
bool differsFromReference(const QString& versionCode, int& major, int& minor, int& patch);

}  // namespace online
