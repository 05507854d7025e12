// The application's INI files (app.ini, uicache.ini and the two oem.ini files): one generic
// reader and writer and thin wrappers bound to each file. Every call opens, reads or writes one
// key and closes the file again. The group name "LANG" stands for the group of the current
// user-interface language ("L_" + language id), falling back to "L_tr_en" on reads.
#pragma once

#include <QString>

namespace ternvale {

// Integer text rule of the settings files: "" gives 0, "0x"/"0X" starts an unsigned hexadecimal
// number, anything else is read as an unsigned decimal number (leading blanks and a sign
// accepted, reading stops at the first character that does not belong to it); the unsigned
// result is taken as a signed 32-bit value, so "-1" gives -1.
int GpxStrtoI32(const QString& text);
int GpxStrtoI32(const wchar_t* text);

QString IniConfig_Get(const QString& file, const QString& group, const QString& key, const QString& defaultText);
int IniConfig_GetI(const QString& file, const QString& group, const QString& key, int defaultValue);
void IniConfig_Set(const QString& file, const QString& group, const QString& key, const QString& text);
void IniConfig_Set(const QString& file, const QString& group, const QString& key, int value);

// File paths, built on first use and kept: uicache.ini in the user's settings folder
// (UserConfig_FilePath), app.ini and the oem.ini files among the shipped files (AppData_Folder).
QString UiCache_FilePath();
QString AppIni_FilePath();
// The configured OEM's own oem.ini (`own` true) or the common one.
QString OEMIni_FilePath(bool own);

QString UiCache_Get(const QString& group, const QString& key, const QString& defaultText);
int UiCache_GetI(const QString& group, const QString& key, int defaultValue);
void UiCache_Set(const QString& group, const QString& key, const QString& text);
void UiCache_Set(const QString& group, const QString& key, int value);

QString AppIni_Get(const QString& group, const QString& key, const QString& defaultText);
int AppIni_GetI(const QString& group, const QString& key, int defaultValue);
void AppIni_Set(const QString& group, const QString& key, const QString& text);
void AppIni_Set(const QString& group, const QString& key, int value);

// Reads look in the OEM's own file first and in the common file only when the own file lacks
// the key; writes go to the OEM's own file.
QString OEMIni_Get(const QString& group, const QString& key, const QString& defaultText);
int OEMIni_GetI(const QString& group, const QString& key, int defaultValue);
void OEMIni_Set(const QString& group, const QString& key, const QString& text);
void OEMIni_Set(const QString& group, const QString& key, int value);

// The configured OEM name: app.ini [UI] OEM, default "Vrex"; kept once it is not empty.
QString OEM_GetName();

// The product name of the build configuration, the one the desktop entry and the package show.
QString productName();
// The window title and the About box's label: the OEM's own text when its settings give one,
// else the product name.
QString appTitle();
QString aboutLabel();

}  // namespace ternvale
