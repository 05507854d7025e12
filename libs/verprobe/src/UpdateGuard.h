// The safe forms an update keeps to: which addresses it downloads from, which paths a package
// and an information file may touch, and the check of a package against the hash the version
// list gives for it.
#pragma once

#include <QString>

class QUrl;

class UpdateGuard {
public:
    // https, or plain http to this machine (a loopback address or "localhost").
    static bool isAllowedAddress(const QUrl& url);
    // The failure text for an address that is not allowed.
    static QString refusedAddressText(const QString& url);
    // The cleaned absolute path of `relative` below `folder`; empty when `relative` is absolute
    // or leads outside the folder or to the folder itself.
    static QString resolveInside(const QString& folder, const QString& relative);
    // A list field may end in "#sha256=<hex>": removes that part from `field` and returns the
    // hex digest in lower case (empty when the field has none).
    static QString takeSha256(QString& field);
    // True when the SHA-256 of the file's bytes is `hexDigest` (any letter case).
    static bool matchesSha256(const QString& file, const QString& hexDigest);
};
