/*
 * Works out an archive's type from its file name and builds the values the member listings show.
 * ArchivTypVon looks only at the name's ending, and IstLibarchivTyp groups the types that go
 * through one reader. ArchivZeitText and VerhaeltnisText make the time and saving columns, and
 * SchnellAnsichtSortieren puts a table into the quick view's order.
 */
#include "archives/archiv_eintrag.h"

#include "platform/pfad_teile.h"

#include <algorithm>
#include <cmath>

ArchivTyp ArchivTypVon(const QString& pfad) {
    const QString name = NameTeil(pfad, true);
    // The last dot is searched in the name part only, so a dot in a folder name has no effect; a
    // name without any dot is Keiner.
    const qsizetype punkt = name.lastIndexOf(u'.');
    if (punkt < 0)
        return ArchivTyp::Keiner;
    const QString endung = name.mid(punkt + 1).toLower();
    if (endung == u"zip")
        return ArchivTyp::Zip;
    if (endung == u"rar")
        return ArchivTyp::Rar;
    if (endung == u"ace")
        return ArchivTyp::Ace;
    if (endung == u"arj")
        return ArchivTyp::Arj;
    if (endung == u"lzh")
        return ArchivTyp::Lzh;
    if (endung == u"uue")
        return ArchivTyp::Uue;
    if (endung == u"7z")
        return ArchivTyp::SiebenZip;
    if (endung == u"tar" || endung == u"tgz" || endung == u"tbz2" || endung == u"tbz" ||
        endung == u"txz" || endung == u"tzst")
        return ArchivTyp::Tar;
    if (endung == u"gz" || endung == u"bz2" || endung == u"xz" || endung == u"zst") {
        // The text before the last ending decides between a tarball and a single file. For
        // "a.tar.gz", punkt is 5 and "a.tar" ends with ".tar", so the result is Tar; for
        // "notes.txt.gz" it is Komprimiert.
        return QStringView(name).left(punkt).endsWith(u".tar", Qt::CaseInsensitive)
                   ? ArchivTyp::Tar
                   : ArchivTyp::Komprimiert;
    }
    return ArchivTyp::Keiner;
}

bool IstLibarchivTyp(ArchivTyp typ) {
    return typ == ArchivTyp::Tar || typ == ArchivTyp::SiebenZip || typ == ArchivTyp::Komprimiert;
}

QString ArchivZeitText(int jahr, int monat, int tag, int stunde, int minute) {
    auto zwei = [](int z) { return QString::number(z).rightJustified(2, u'0'); };
    return zwei(tag) + u'.' + zwei(monat) + u'.' + QString::number(jahr).rightJustified(4, u'0') +
           u' ' + zwei(stunde) + u':' + zwei(minute);
}

QString VerhaeltnisText(qint64 groesse, qint64 gepackt) {
    qint64 prozent = 0;
    if (groesse > 0) {
        // With groesse 1000 and gepackt 250, the saving is 75, which gives "75 %". A packed size
        // above the unpacked one gives a negative value, and max turns it into 0. With groesse 0
        // the division is skipped.
        const double ersparnis = 100.0 - double(gepackt) / double(groesse) * 100.0;
        prozent = std::max<qint64>(0, std::llround(ersparnis));
    }
    return QString::number(prozent) + QStringLiteral(" %");
}

void SchnellAnsichtSortieren(ArchivTabelle& tabelle) {
    auto teile = [](const QString& pfad) {
        return std::pair<QStringView, QStringView>(OrdnerTeil(QStringView(pfad)),
                                                   NameTeil(QStringView(pfad)));
    };
    // The stable sort keeps the reader's order for entries whose folder and name are equal. The
    // comparison is ordinal and so case-sensitive: "B" sorts before "a".
    std::stable_sort(tabelle.begin(), tabelle.end(),
                     [&](const ArchiveEntry& a, const ArchiveEntry& b) {
                         const auto [ordnerA, nameA] = teile(a.path);
                         const auto [ordnerB, nameB] = teile(b.path);
                         const int o = ordnerA.compare(ordnerB);
                         if (o != 0)
                             return o < 0;
                         return nameA.compare(nameB) < 0;
                     });
}
