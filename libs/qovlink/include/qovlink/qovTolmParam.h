// Controller parameter entries: a named board configuration with the SDK's extension record
// and machine options, and the list of entries of a parameter set, whose entry 0 is "default".
#pragma once

#include "param/tolmParam.h"
#include "qovlink/qovTolmExtParam.h"

#include <string>

class QovTolmParam : public TolmParam {
public:
    std::string parName;  // entry 0 of a list: "default"
    QovTolmExtParam tolmExtParam;
    // Machine options, stored and copied only.
    bool IsradioDoor = true;
    bool IsRotMove = false;
    bool IsRoller = true;
    bool IsClamp = true;
    bool IsAxisZ = false;

    QovTolmParam();

    // One object: the board keys, then the SDK's.
    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
    template <class Io>
    SdkError fields(Io& io);

    // Hands a copy of tolmExtParam to the board record's extension holder.
    void syncExtParam();
};

// The entries of a parameter set, never fewer than one. Entry 0 is the fallback of every lookup
// and cannot be removed.
class QovTolmParamArray : public ParamArray<QovTolmParam> {
public:
    static constexpr const char* kDefaultName = "default";

    // count entries (at least one), entry 0 named "default", the others nameless.
    explicit QovTolmParamArray(int count = 1);

    // Position of the first entry bearing exactly this name (case matters), or -1.
    int indexOf(const std::string& name) const;
    bool isExist(const std::string& name) const { return indexOf(name) >= 0; }
    // The entry bearing the name, else entry 0.
    const QovTolmParam& getParam(const std::string& name) const;
    QovTolmParam& getParam(const std::string& name);
    // Replaces the entry bearing the entry's name, or appends a copy; always 0.
    SdkError setParam(const QovTolmParam& entry);
    // Replaces entry 0 and names it "default" whatever the entry was called; always 0.
    SdkError setDefaultParam(const QovTolmParam& entry);
    // Removes the first entry bearing the name (0 also when none does); entry 0's name is
    // refused with kDefaultEntryRemoval.
    SdkError removeParam(const std::string& name);
    // Keeps entry 0 only.
    void clear();

    // A reload leaves exactly the entries of the file (entry 0 at least).
    SdkError load(const SeriObject& obj) override;
    SdkError save(SeriObject& obj) const override;
};
