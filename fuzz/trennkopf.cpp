// Reads the input as the start of a file offered for joining: a header that is accepted stays
// within the input and the reader's limit, has a count of 1-999, a size of 0 or more and a plain
// name; written again from its fields it reads back to the same fields.
#include "common/trenn_kopf.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView eingabe(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<TrennKopf> kopf = TrennKopfLesen(eingabe);
    if (!kopf)
        return 0;
    if (kopf->roh.size() > qsizetype(size) || kopf->roh.size() > TrennKopfLesbar ||
        !eingabe.startsWith(kopf->roh) || !kopf->roh.endsWith("||"))
        std::abort();
    if (kopf->anzahl < 1 || kopf->anzahl > TrennStueckeHoechstens || kopf->groesse < 0 ||
        kopf->name.isEmpty() || kopf->name.contains(u'/') || kopf->name.contains(u'\\') ||
        kopf->name == u"." || kopf->name == u"..")
        std::abort();
    const TrennKopf neu = TrennKopfBilden(kopf->anzahl, kopf->name, kopf->groesse);
    const std::optional<TrennKopf> wieder = TrennKopfLesen(neu.roh);
    if (neu.roh.size() <= TrennKopfLesbar &&
        (!wieder || wieder->anzahl != neu.anzahl || wieder->name != neu.name ||
         wieder->groesse != neu.groesse || wieder->roh != neu.roh))
        std::abort();
    return 0;
}
