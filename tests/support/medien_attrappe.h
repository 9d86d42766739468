#pragma once

#include "oberflaeche/medien_schnittstelle.h"
#include "oberflaeche/medien_wiedergabe.h"

#include <QSize>
#include <QStringList>

#include <memory>

// A player for tests: it plays nothing, the test moves its position. Every player the factory
// makes shares one state, so the test sees and steers the one the program opened.
struct MedienAttrappenZustand {
    // What the next open does: 0 opens; anything else is returned as the error.
    int oeffnenFehler = 0;
    qint64 laenge = 3000;
    QSize bild; // valid: the medium is a video
    // What the player was asked, in order: "oeffnen <path>", "abspielen", "anhalten",
    // "position <ms>", "fenster", "geschlossen".
    QStringList aufrufe;
    QString pfad;
    qint64 position = 0;
    bool spielt = false;
    QWidget* fenster = nullptr;
    int offen = 0; // players alive
};

class MedienAttrappe : public MedienWiedergabe {
public:
    explicit MedienAttrappe(std::shared_ptr<MedienAttrappenZustand> zustand)
        : m_z(std::move(zustand)) {
        ++m_z->offen;
    }
    ~MedienAttrappe() override {
        --m_z->offen;
        m_z->aufrufe.append(QStringLiteral("geschlossen"));
    }
    int oeffnen(const QString& pfad) override {
        m_z->aufrufe.append(QStringLiteral("oeffnen ") + pfad);
        m_z->pfad = pfad;
        m_z->position = 0;
        m_z->spielt = false;
        return m_z->oeffnenFehler;
    }
    void abspielen() override {
        m_z->aufrufe.append(QStringLiteral("abspielen"));
        m_z->spielt = true;
    }
    void anhalten() override {
        m_z->aufrufe.append(QStringLiteral("anhalten"));
        m_z->spielt = false;
    }
    void setzePosition(qint64 ms) override {
        m_z->aufrufe.append(QStringLiteral("position %1").arg(ms));
        m_z->position = ms;
    }
    qint64 laenge() const override { return m_z->laenge; }
    qint64 position() const override { return m_z->position; }
    bool spielt() const override { return m_z->spielt; }
    QSize bildGroesse() const override { return m_z->bild; }
    void setzeVideoFenster(QWidget* fenster) override {
        m_z->aufrufe.append(QStringLiteral("fenster"));
        m_z->fenster = fenster;
    }

private:
    std::shared_ptr<MedienAttrappenZustand> m_z;
};

// A command interpreter whose players are MedienAttrappe on the shared state.
inline std::unique_ptr<MedienSchnittstelle>
MedienMitAttrappe(const std::shared_ptr<MedienAttrappenZustand>& zustand) {
    return std::make_unique<MedienSchnittstelle>(
        [zustand] { return std::make_unique<MedienAttrappe>(zustand); });
}
