/*
 * Builds the modal drive error dialog and the function that shows it, turning the user's answer
 * into a drive letter or a give-up. Every letter is normalised the same way: trimmed, first
 * character, upper case. LaufwerkFehlerZeigen first checks for an active LaufwerkFehlerSkript,
 * which records the would-be text and field and answers from its queue, so tests never build a
 * widget. Otherwise it centres a LaufwerkFehler and reads its field after exec.
 */
#include "panes/laufwerk_fehler.h"

#include "panes/datei_typen.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// " c: " gives "C"; an empty or blank string gives an empty letter.
QString buchstabeVon(const QString& laufwerk) {
    const QString t = laufwerk.trimmed();
    return t.isEmpty() ? QString() : t.left(1).toUpper();
}

// The field selects its letter whenever it gets the focus, so typing replaces it.
class AuswahlBeiFokus : public QObject {
public:
    using QObject::QObject;
    // The selection is queued to the event loop so it runs after the field's own focus and mouse
    // handling, which would otherwise leave just a cursor; the event itself still goes on to the
    // field.
    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        if (ereignis->type() == QEvent::FocusIn)
            if (auto* feld = qobject_cast<QLineEdit*>(objekt))
                QTimer::singleShot(0, feld, &QLineEdit::selectAll);
        return QObject::eventFilter(objekt, ereignis);
    }
};

} // namespace

QString LaufwerkFehlerText(const QString& laufwerk) {
    return QStringLiteral("Kann Laufwerk '") + buchstabeVon(laufwerk) +
           QStringLiteral(":\\' nicht lesen.");
}

LaufwerkFehler::LaufwerkFehler(const QString& laufwerk, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle(QStringLiteral("Fehler - Laufwerk nicht bereit"));
    setModal(true);

    auto* bild = new QLabel(this);
    QIcon symbol = ThemenSymbol(QStringLiteral("drive-harddisk"));
    if (symbol.isNull())
        symbol = style()->standardIcon(QStyle::SP_DriveHDIcon);
    bild->setPixmap(symbol.pixmap(32, 32));
    bild->setAlignment(Qt::AlignTop);

    m_text = new QLabel(LaufwerkFehlerText(laufwerk), this);
    // Plain text, so the drive part of the message is never read as markup.
    m_text->setTextFormat(Qt::PlainText);
    auto* zeile2 =
        new QLabel(QStringLiteral("Drücken Sie Eingabe für einen weiteren Versuch,"), this);
    auto* zeile3 = new QLabel(QStringLiteral("oder geben Sie ein anderes Laufwerk an:"), this);

    m_feld = new QLineEdit(buchstabeVon(laufwerk), this);
    m_feld->setObjectName(QStringLiteral("NeuesLaufwerk"));
    m_feld->setAccessibleName(QStringLiteral("Neues Laufwerk"));
    // Length 1 together with the validator lets the field hold one letter or nothing; the width
    // fits three "W"s plus 8 pixels.
    m_feld->setMaxLength(1);
    m_feld->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z]?")), m_feld));
    m_feld->setFixedWidth(m_feld->fontMetrics().horizontalAdvance(u'W') * 3 + 8);
    // The filter object is a child of the field and goes with it.
    m_feld->installEventFilter(new AuswahlBeiFokus(m_feld));
    zeile3->setBuddy(m_feld);

    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    // As the default button it makes Enter in the field accept the dialog, which counts as another
    // try.
    ok->setDefault(true);
    ok->setAutoDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* texte = new QVBoxLayout;
    texte->addWidget(m_text);
    texte->addWidget(zeile2);
    auto* feldZeile = new QHBoxLayout;
    feldZeile->addWidget(zeile3);
    feldZeile->addWidget(m_feld);
    feldZeile->addStretch();
    texte->addLayout(feldZeile);

    auto* oben = new QHBoxLayout;
    oben->addWidget(bild);
    oben->addSpacing(8);
    oben->addLayout(texte, 1);

    auto* schalter = new QHBoxLayout;
    schalter->addStretch();
    schalter->addWidget(ok);
    schalter->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(oben);
    layout->addLayout(schalter);
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_feld->setFocus();
}

QString LaufwerkFehler::text() const {
    return m_text->text();
}

QString LaufwerkFehler::neuesLaufwerk() const {
    return m_feld->text().trimmed().left(1).toUpper();
}

std::optional<QString> LaufwerkFehlerSkript::beantworten(const QString& text, const QString& feld) {
    // Text and field are recorded before the queue is checked, so a call that gives up is logged
    // too.
    m_texte.append(text);
    m_feldTexte.append(feld);
    if (m_antworten.isEmpty())
        return std::nullopt;
    std::optional<QString> antwort = m_antworten.takeFirst();
    // A queued "d:" is answered as "D"; "" stays "" (same drive) and nullopt gives up.
    if (antwort)
        *antwort = antwort->left(1).toUpper();
    return antwort;
}

std::optional<QString> LaufwerkFehlerZeigen(const QString& laufwerk, QWidget* parent) {
    if (LaufwerkFehlerSkript* skript = LaufwerkFehlerSkript::aktiv())
        return skript->beantworten(LaufwerkFehlerText(laufwerk), buchstabeVon(laufwerk));

    LaufwerkFehler dialog(laufwerk, parent);
    // The size is settled before centring so rect() holds the final size: over an 800 x 600 frame
    // at (100, 100), centre (499, 399), a 300 x 120 dialog with centre (149, 59) moves to (350,
    // 340).
    dialog.adjustSize();
    if (parent) {
        const QRect eltern = parent->window()->frameGeometry();
        dialog.move(eltern.center() - dialog.rect().center());
    } else if (const QScreen* schirm = QGuiApplication::primaryScreen()) {
        dialog.move(schirm->availableGeometry().center() - dialog.rect().center());
    }
    // Escape rejects, which means giving up; an accepted empty field means the same drive again.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.neuesLaufwerk();
}
