#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <memory>

// The machine-wide settings that the program once kept in the Windows registry, read from
// one text file in the registry's own export format:
//
//     [HKEY_LOCAL_MACHINE\SOFTWARE\KVT\QOLM]
//     "NomeServer"="/var/lib/quoven"
//     "Parm01"=dword:0000000a
//
// Key paths and value names are compared without regard to case, as the registry does.
// The file is QUOVEN_REGISTRY when that is set, else /etc/quoven/registry.reg. Nothing here
// ever writes it.
//
// The file is read once per process, at the first open: every later open answers from what
// was read then. A line that cannot be understood is skipped, and the values of the good
// lines stand; settingsProblem() tells of the first bad line, once.
namespace registry {

enum class Root { LocalMachine, CurrentUser };

// Value types, with the registry's numbers.
enum ValueType : int { RegNone = 0, RegSz = 1, RegExpandSz = 2, RegBinary = 3, RegDword = 4 };

// Result codes, with the registry's numbers.
enum Result : long { Success = 0, FileNotFound = 2, AccessDenied = 5, InvalidHandle = 6 };

// The access mask that asks for query, set, create sub-key, enumerate, notify and link.
constexpr std::uint32_t KeyAllBasicAccess = 0x3F;

struct Value {
    int type = RegNone;
    QVariant data; // QString for RegSz, quint32 for RegDword, QByteArray for the others
};

// An open key: the values of one key path as the file held them when it was opened.
struct KeyData {
    QHash<QString, Value> values; // by upper-cased value name
};
using Key = std::shared_ptr<const KeyData>; // null is "no key" (handle 0)

QString settingsPath();

// Opens a key. A missing file, key or an unreadable file gives FileNotFound or AccessDenied
// and a null key. The access mask is accepted as given: the file is never written, so only
// the right to read it counts.
long openKey(Root root, const QString& subKey, std::uint32_t accessMask, Key& result);

// What was wrong with the file read ("... corrompido: <file>, linha <n>"), the first time it
// is asked for after the file was read; empty when the file was sound, and ever after.
QString settingsProblem();

// Forgets what was read, as at program start. The program never calls it: a test that
// writes a new file does.
void forgetSettings();

// The type and size (bytes, with the text's terminating NUL) of a value.
long queryValueInfo(const Key& key, const QString& valueName, int& type, int& size);
// The value's data; FileNotFound for a missing value.
long queryValue(const Key& key, const QString& valueName, Value& value);

long closeKey(Key& key);

} // namespace registry
