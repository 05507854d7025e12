// Reading and writing one field of the controller-memory document: a key that is missing or
// holds another JSON type gives the field's default, floats travel as doubles.
#pragma once

#include <QJsonArray>
#include <QJsonObject>

#include <array>
#include <cstddef>
#include <cstdint>

namespace device_store {

inline bool readBool(const QJsonObject& json, const char* key) { return json.value(QLatin1String(key)).toBool(false); }
inline int32_t readInt(const QJsonObject& json, const char* key, int32_t fallback = 0)
{
    return json.value(QLatin1String(key)).toInt(fallback);
}
inline double readDouble(const QJsonObject& json, const char* key) { return json.value(QLatin1String(key)).toDouble(0.0); }
inline float readFloat(const QJsonObject& json, const char* key) { return float(readDouble(json, key)); }
// A missing section, or one that is not an object, reads as an empty object.
inline QJsonObject readObject(const QJsonObject& json, const char* key) { return json.value(QLatin1String(key)).toObject(); }

// A fixed table from an array: entries past the array's end keep their values, array elements
// past the table's end are ignored.
template <typename T, size_t N, typename Convert>
void readTable(const QJsonObject& json, const char* key, std::array<T, N>& table, Convert convert)
{
    const QJsonArray array = json.value(QLatin1String(key)).toArray();
    for (size_t i = 0; i < N && i < size_t(array.size()); ++i)
        table[i] = convert(array.at(int(i)));
}

template <typename T, size_t N>
QJsonArray tableToArray(const std::array<T, N>& table)
{
    QJsonArray array;
    for (const T& entry : table)
        array.append(double(entry));
    return array;
}

}  // namespace device_store
