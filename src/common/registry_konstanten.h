#pragma once

#include <QtGlobal>

// Hive handles: the predefined key values the program's registry code passes around.
inline constexpr quint32 HKEY_CLASSES_ROOT = 0x80000000u;
inline constexpr quint32 HKEY_CURRENT_USER = 0x80000001u;
inline constexpr quint32 HKEY_LOCAL_MACHINE = 0x80000002u;
inline constexpr quint32 HKEY_USERS = 0x80000003u;
inline constexpr quint32 HKEY_PERFORMANCE_DATA = 0x80000004u;
inline constexpr quint32 HKEY_CURRENT_CONFIG = 0x80000005u;
inline constexpr quint32 HKEY_DYN_DATA = 0x80000006u;

// Value type codes, stored with every value.
inline constexpr quint32 REG_NONE = 0;
inline constexpr quint32 REG_SZ = 1;
inline constexpr quint32 REG_EXPAND_SZ = 2;
inline constexpr quint32 REG_BINARY = 3;
inline constexpr quint32 REG_DWORD = 4;
inline constexpr quint32 REG_MULTI_SZ = 7;
inline constexpr quint32 REG_QWORD = 11;
