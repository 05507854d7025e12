// Carries the controller-memory parameter document to and from the user-data memory of the
// current controller, so that the controller parameters travel with the board. Stored form:
// the compact JSON text compressed by qCompress at level 5 (a 4-byte big-endian length, then a
// zlib stream).
#pragma once

#include <QByteArray>

namespace device_store {
// The one limit of the stored bytes, for writing and reading alike: a document that could be
// written but never read back would be lost without a word.
constexpr int kMaxStoredDocumentBytes = 8096;
// The longest document text accepted on reading; the stored length header of compressed bytes
// is checked against it before anything is allocated.
constexpr int kMaxDocumentTextBytes = 1 << 20;
}  // namespace device_store

QByteArray compressData(const QByteArray& data);
// Empty for bytes that are not a compressed stream of at most kMaxDocumentTextBytes.
QByteArray decompressData(const QByteArray& data);

// Writes both parameter sets into the current controller; false without a controller, when
// the compressed document is over the limit or when the controller refuses the write. A failed
// save leaves a mark that this computer holds parameters no controller has (see below); a
// successful one clears it.
bool SaveParamToDevice();
// Reads the controller's document and makes it the content of both parameter sets (and their
// files); false, with the sets unchanged, when there is no controller, no readable document,
// or a document with values no controller can have. Also false when a set file could not be
// written (the sets in memory hold the controller's values then).
bool LoadParamFromDevice();

namespace device_store {
// Whether parameters were confirmed here that never reached a controller (no controller was
// linked, or the write failed). A link then must not replace them without asking. The mark is
// kept in the configuration folder, so it survives a restart.
bool hasParamsNotOnDevice();
void setParamsNotOnDevice(bool pending);
}  // namespace device_store
