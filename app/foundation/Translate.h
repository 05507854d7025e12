// The catalogue of shared user-interface texts: common words, the names of enumerated values,
// main actions, shortcut keys and barcode types, and the message of every SDK error code. All
// texts are translated in the context "Translate", so one translation entry serves every window.
#pragma once

#include <QObject>
#include <QString>

class Translate : public QObject {
    Q_OBJECT
public:
    Translate() = delete;

    // Plain words.
    static QString cancelString();
    static QString confirmString();
    static QString yesString();
    static QString noString();
    static QString hintString();
    static QString tipString();
    static QString questionString();
    static QString askString();
    static QString warnString();
    static QString successString();
    static QString failString();
    static QString continueString();
    static QString previousString();
    static QString nextString();
    static QString invalidString();
    static QString closeString();
    static QString openString();
    static QString removeString();
    static QString pauseMarkString();
    static QString vectorSizeString();

    // Names of values. A code without an entry gives the operation's fallback text with the
    // code in decimal; codes of 8-bit enumerations are taken by their low byte.
    static QString directString(bool forward);
    static QString axisString(int axis);
    static QString laserTypeString(int type);
    static QString laserMoTypeString(int type);
    static QString gpoIndexString(int index);
    static QString gpiIndexString(int index);
    static QString wobbleTypeString(int type);
    static QString galvoGotoTypeString(int type);
    static QString shapeTypeString(int type);
    static QString fontTypeString(int type);
    static QString variantTypeString(int type);
    static QString nodeEditTypeString(int flag);
    static QString controlPointActString(int flag);
    static QString mainViewString(int flag);
    static QString qrcodeModeString(int mode);
    static QString markStateString(int state);
    static QString upgradeAppError(int code);
    static QString upgradeFpgaError(int code);
    static QString inPutPortConflictString(int port);
    static QString outPutPortConflictString(int port);

    // "Admin", "Operator" and "Default" get their display names; other names come back as they are.
    static QString userString(const QString& user);
    static QString langString(const QString& id);
    // File-dialog filter of project documents, such as "File(*.qazt)".
    static QString docTypeFilterString();

    static QString mainActString(int id);
    static QString shortkeyString(int id);

    // The barcode type's name (never translated), or `fallback` for an unknown code.
    static QString barcodeTypeNameString(int code, const QString& fallback);
    // A short description of the symbology; empty for codes without one.
    static QString barcodeTypeNoteString(int code);
    // Theme path of a sample picture of the symbology; empty for codes without one.
    static QString barcodeTypeIcon(int code);

    // A material named by the preset pens: its Chinese name (compared as UTF-8 bytes) and its
    // English name, the one written into the pen.
    struct PresetMaterial {
        const char* chinese;
        const char* english;
    };
    // The preset material of pen position 0-15, nullptr for every other position.
    static const PresetMaterial* presetMaterial(int position);
    // The name shown for the pen at `position`: the preset material of that position, stored in
    // either of its forms, in the current language; every other name as it is stored.
    static QString penNameString(int position, const QString& stored);

    // The message of an SDK error code followed by "[Error 0x<hex>]"; only the bracket for a
    // code without a message.
    static QString qovErrorString(int code);
};
