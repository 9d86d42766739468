#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <sys/types.h>

// Windows attribute bits as the program uses them.
enum DateiAttribut : quint32 {
    AttrNurLesen = 0x1,
    AttrVersteckt = 0x2,
    AttrSystem = 0x4,
    AttrOrdner = 0x10,
    AttrArchiv = 0x20,
    // A symbolic link (the entry's type, size and times are those of its target where it has
    // one). Walks that copy, move or delete must not descend into a link to a folder.
    AttrVerknuepfung = 0x400,
};
// The bits a user can change.
inline constexpr quint32 AttrAenderbar = AttrNurLesen | AttrVersteckt | AttrSystem | AttrArchiv;
// The bits kept in the extended attribute.
inline constexpr quint32 AttrImXattr = AttrVersteckt | AttrSystem | AttrArchiv;

// The extended attribute that keeps H, S and A, in the form Samba and Wine read.
inline constexpr const char* DosAttributName = "user.DOSATTRIB";

// The attribute bits of a user.DOSATTRIB value: the hex text "0x20" (Wine, old Samba, ours) or
// Samba's binary form (a hex text, possibly empty, then version 1-5 info). nullopt when the value
// is neither.
std::optional<quint32> DosAttributLesen(const QByteArray& wert);

// The value to store for new attribute bits. An absent, text or unreadable old value becomes the
// hex text "0x.."; in Samba's binary form only the attribute field is replaced, so its other
// fields (creation time) stay.
QByteArray DosAttributSchreiben(const QByteArray& alterWert, quint32 attribute);

// The attribute bits of an entry: R from the owner's write permission, H, S and A from the
// extended attribute's bits, H also for a name beginning with ".", D for a folder, the link bit
// for a symbolic link.
quint32 WindowsAttribute(mode_t modus, QStringView name, quint32 xattrBits, bool verknuepfung);
