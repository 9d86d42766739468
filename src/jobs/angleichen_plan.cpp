/*
 * Plans a folder merge by walking the source and target trees side by side and filling an
 * AngleichenPlan. Planer::ordner lists both folders, sorts each by name and merges the two sorted
 * lists. Each source entry is then handed over whole, queued for a walk into it once this folder's
 * files are done, or compared with its target file through NeuererVon. The plan is shared by
 * reference and collects the results in walk order. A cancel seen once stays set in
 * plan.abgebrochen and stops the walk.
 */
#include "jobs/angleichen_plan.h"

#include "jobs/ordner_angleichen.h"
#include "platform/fortschritt.h"
#include "platform/native_namen.h"
#include "platform/stapel_pfade.h"

#include <algorithm>
#include <vector>

namespace {

// Seconds and nanoseconds become whole milliseconds: tv_sec 10 and tv_nsec 123456789 give 10123.
qint64 ZeitMs(const struct stat& st) {
    // As the engine's question carries it: milliseconds of the last write.
    return qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
}

// Kinds of entry the engine copies; anything else it refuses.
bool Kopierbar(const struct stat& st) {
    // Folders, devices and sockets fail this test, and ordner hands them over so that the engine
    // reports them.
    return S_ISREG(st.st_mode) || S_ISLNK(st.st_mode) || S_ISFIFO(st.st_mode);
}

class Planer {
public:
    Planer(qint64 toleranzMs, Fortschritt& fortschritt, AngleichenPlan& plan)
        : m_toleranzMs(toleranzMs), m_f(fortschritt), m_plan(plan) {}

    // Compares the folder quelle with the existing folder ziel. wurzel: the two folders the user
    // chose, whose own listing failing leaves nothing to do (source) or every entry to hand over
    // (target).
    void ordner(const Pfad& quelle, const Pfad& ziel, bool wurzel) {
        std::vector<EintragMitStat> q, z;
        // Below the root, a source that cannot be listed is handed over as a whole; at the root
        // there is nothing to plan.
        if (EintraegeMitStatLesen(quelle, q) != 0) {
            if (!wurzel)
                uebergeben(quelle, ziel);
            return;
        }
        if (EintraegeMitStatLesen(ziel, z) != 0) {
            if (!wurzel) {
                uebergeben(quelle, ziel);
                return;
            }
            // A target root that cannot be listed is treated as empty, so every source entry is
            // handed over.
            z.clear();
        }
        const auto nachName = [](const EintragMitStat& a, const EintragMitStat& b) {
            return a.name < b.name;
        };
        std::sort(q.begin(), q.end(), nachName);
        std::sort(z.begin(), z.end(), nachName);
        std::vector<const EintragMitStat*> beide; // folders on both sides, walked after the files
        auto zi = z.cbegin();
        for (const EintragMitStat& e : q) {
            if (abbruch())
                return;
            // Both lists are sorted the same way, so each search starts where the last one ended
            // and the merge never moves back.
            zi = std::lower_bound(zi, z.cend(), e, nachName);
            const Pfad von = PfadVerbinden(quelle, e.name);
            if (zi == z.cend() || zi->name != e.name) {
                uebergeben(von, PfadVerbinden(ziel, e.name));
                continue;
            }
            const struct stat& zst = zi->st;
            if (GleicherEintrag(e.st, zst)) {
                uebergeben(von, PfadVerbinden(ziel, e.name));
            } else if (S_ISDIR(e.st.st_mode) && S_ISDIR(zst.st_mode)) {
                // Pointers into q stay valid, because q is not changed after sorting.
                beide.push_back(&e);
            } else if (S_ISDIR(e.st.st_mode) || S_ISDIR(zst.st_mode) || !Kopierbar(e.st)) {
                uebergeben(von, PfadVerbinden(ziel, e.name));
            } else {
                datei(von, e.st, PfadVerbinden(ziel, e.name), zst);
            }
        }
        // Shared subfolders are walked only after every entry of this folder, and the walk stops
        // at the first cancel.
        for (const EintragMitStat* e : beide) {
            ordner(PfadVerbinden(quelle, e->name), PfadVerbinden(ziel, e->name), false);
            if (m_plan.abgebrochen)
                return;
        }
    }

private:
    bool abbruch() {
        // Once set, the flag stays set, so later calls do not poll the progress object again.
        if (!m_plan.abgebrochen && m_f.abgebrochen())
            m_plan.abgebrochen = true;
        return m_plan.abgebrochen;
    }

    void uebergeben(const Pfad& von, const Pfad& nach) {
        m_plan.quellen.append(NativText(von));
        m_plan.ziele.append(NativText(nach));
    }

    void datei(const Pfad& von, const struct stat& st, const Pfad& nach, const struct stat& zst) {
        // A newer or undecided source is handed over; a newer target is only noted in behalten;
        // equal files add nothing.
        switch (NeuererVon(ZeitMs(st), st.st_size, ZeitMs(zst), zst.st_size, m_toleranzMs)) {
        case Neuer::Quelle:
        case Neuer::Unklar:
            uebergeben(von, nach);
            break;
        case Neuer::Ziel:
            m_plan.behalten.append(NativText(nach));
            break;
        case Neuer::Gleich:
            break;
        }
    }

    qint64 m_toleranzMs;
    Fortschritt& m_f;
    AngleichenPlan& m_plan;
};

} // namespace

AngleichenPlan AngleichenPlanen(const QString& quelle, const QString& ziel, qint64 toleranzMs,
                                Fortschritt& fortschritt) {
    AngleichenPlan plan;
    // A temporary planner writes into plan, which is then returned whole, cancelled or not.
    Planer(toleranzMs, fortschritt, plan)
        .ordner(PfadSaeubern(NativBytes(quelle)), PfadSaeubern(NativBytes(ziel)), true);
    return plan;
}
