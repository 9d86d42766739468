#include "viewer/archiv_leser.h"

#include <QtMath>

ArchivLeser::~ArchivLeser() = default;

int ArchivProzent(qint64 groesse, qint64 gepackt) {
    if (groesse <= 0)
        return 0;
    const double prozent = 100.0 - double(gepackt) * 100.0 / double(groesse);
    return qMax(0, int(qRound(prozent)));
}

namespace {

// TODO(archive): the ZIP layer and the RAR/ACE readers are not in this build yet; until they
// are, every archive lists no members.
class OhneArchive : public ArchivLeser {
public:
    ArchivListe listen(ArchivArt, const QString&) override { return {}; }
};

} // namespace

std::unique_ptr<ArchivLeser> StandardArchivLeser() {
    return std::make_unique<OhneArchive>();
}
