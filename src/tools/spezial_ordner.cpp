/*
 * Fills a pop-up list with bookmarks, start-menu categories or the desktop folder, and lets the
 * user walk through folders inside it. m_stapel holds the path walked, and lesen rebuilds the
 * whole list from its last entry. That entry is empty for the root, a category key for a
 * start-menu category, or a folder path. Each item carries a tag in Qt::UserRole, which aktivieren
 * reads to go back, enter a place, start an application or open a file. An event filter on the
 * list and its viewport turns a left-button release into activation and Ctrl+Enter into showing
 * the folder in a pane.
 */
#include "tools/spezial_ordner.h"

#include "platform/start_menue.h"
#include "tools/datei_benutzen.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListWidget>
#include <QStandardPaths>
#include <QStyle>
#include <QToolTip>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Kept in the item as the pop-up's own key: which root "[..]" and categories belong to.
const QString KategorieTag = QStringLiteral(":kategorie:");

} // namespace

QList<Lesezeichen> LesezeichenLesen() {
    QList<Lesezeichen> liste;
    QFile datei(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                QStringLiteral("/gtk-3.0/bookmarks"));
    if (!datei.open(QIODevice::ReadOnly))
        return liste;
    for (const QByteArray& zeile : datei.readAll().split('\n')) {
        const int leer = zeile.indexOf(' ');
        const QUrl url = QUrl::fromEncoded(leer < 0 ? zeile.trimmed() : zeile.left(leer));
        if (!url.isLocalFile())
            continue;
        const QString ordner = QDir::cleanPath(url.toLocalFile());
        const QString text =
            leer < 0 ? QString() : QString::fromUtf8(zeile.mid(leer + 1)).trimmed();
        liste.append({ordner, text.isEmpty() ? QFileInfo(ordner).fileName() : text});
    }
    return liste;
}

SpezialOrdner::SpezialOrdner(SpezialArt art, QWidget* parent)
    : QWidget(parent, Qt::Popup), m_art(art) {
    setObjectName(QStringLiteral("SpezialOrdner"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_liste = new QListWidget(this);
    m_liste->setObjectName(QStringLiteral("OrdnerListe"));
    m_liste->setIconSize(QSize(16, 16));
    m_liste->setMouseTracking(true);
    m_liste->setTextElideMode(Qt::ElideRight);
    // The filter sits on both widgets: key presses reach the list, while mouse clicks reach its
    // viewport.
    m_liste->viewport()->installEventFilter(this);
    m_liste->installEventFilter(this);
    const QString name = art == SpezialArt::Favoriten    ? QStringLiteral("Favoriten")
                         : art == SpezialArt::Startmenue ? QStringLiteral("Startmenü")
                                                         : QStringLiteral("Desktop");
    setAccessibleName(name);
    m_liste->setAccessibleName(name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_liste);
    resize(240, 320);
    // With mouse tracking on, entering an item makes it current. The tool tip shows the full text
    // only when the text width plus the icon width plus 8 exceeds the narrower of the item
    // rectangle and the viewport. Example: a 230 px text with a 16 px icon needs 254, which is
    // more than a 220 px viewport, so the tool tip is set.
    connect(m_liste, &QListWidget::itemEntered, this, [this](QListWidgetItem* item) {
        m_liste->setCurrentItem(item);
        const int breite = m_liste->visualItemRect(item).width();
        const int noetig = m_liste->fontMetrics().horizontalAdvance(item->text()) +
                           m_liste->iconSize().width() + 8;
        m_liste->setToolTip(noetig > std::min(breite, m_liste->viewport()->width()) ? item->text()
                                                                                    : QString());
    });
    connect(m_liste, &QListWidget::itemActivated, this, &SpezialOrdner::aktivieren);
    // This reads the root, since m_stapel starts with one empty entry.
    lesen();
}

QStringList SpezialOrdner::tags() const {
    QStringList liste;
    for (int i = 0; i < m_liste->count(); ++i)
        liste.append(m_liste->item(i)->data(Qt::UserRole).toString());
    return liste;
}

void SpezialOrdner::hinzufuegen(const QIcon& symbol, const QString& text, const QString& tag) {
    auto* item = new QListWidgetItem(symbol, text, m_liste);
    item->setData(Qt::UserRole, tag);
}

void SpezialOrdner::lesen() {
    m_liste->clear();
    // "[..]" is offered only below the root. Its tag ":.." makes aktivieren drop one level.
    if (m_stapel.size() > 1)
        hinzufuegen(QApplication::style()->standardIcon(QStyle::SP_FileDialogToParent),
                    QStringLiteral("[..]"), QStringLiteral(":.."));
    const QString ort = m_stapel.constLast();
    if (ort.isEmpty())
        wurzelLesen();
    else if (ort.startsWith(KategorieTag))
        kategorieLesen(ort.mid(KategorieTag.size()));
    else
        ordnerLesen(ort);
    // If the place added nothing, the list holds only "[..]", or nothing at the root. A "Leer" row
    // without flags then marks the place as empty; aktivieren ignores it because it is not
    // enabled.
    if (m_liste->count() == (m_stapel.size() > 1 ? 1 : 0)) {
        auto* leer = new QListWidgetItem(QStringLiteral("Leer"), m_liste);
        leer->setFlags(Qt::NoItemFlags);
    }
    m_liste->setCurrentRow(0);
}

void SpezialOrdner::wurzelLesen() {
    QFileIconProvider symbole;
    switch (m_art) {
    case SpezialArt::Favoriten:
        for (const Lesezeichen& z : LesezeichenLesen())
            if (QFileInfo(z.ordner).isDir())
                hinzufuegen(symbole.icon(QFileIconProvider::Folder), z.text,
                            QLatin1Char(':') + z.ordner);
        break;
    case SpezialArt::Desktop: {
        const QString ordner = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        // The empty root entry is replaced by the desktop folder itself. Later reads at this level
        // therefore go straight through ordnerLesen, and no "[..]" appears there.
        m_stapel.last() = ordner;
        ordnerLesen(ordner);
        break;
    }
    case SpezialArt::Startmenue: {
        // Categories are deduplicated in first-seen order and then sorted. Each one is tagged with
        // the category key, so lesen routes it to kategorieLesen.
        QStringList kategorien;
        for (const StartAnwendung& a : StartMenueAnwendungen())
            if (!kategorien.contains(a.kategorie))
                kategorien.append(a.kategorie);
        kategorien.sort();
        for (const QString& k : std::as_const(kategorien))
            hinzufuegen(symbole.icon(QFileIconProvider::Folder), k, KategorieTag + k);
        break;
    }
    }
}

void SpezialOrdner::ordnerLesen(const QString& pfad) {
    QFileIconProvider symbole;
    const QDir ordner(pfad);
    const auto eintraege = [&](QDir::Filters art) {
        // Sorted by path, capitals first: the order of the bytes.
        QFileInfoList liste = ordner.entryInfoList(art | QDir::NoDotAndDotDot | QDir::System);
        std::sort(liste.begin(), liste.end(), [](const QFileInfo& a, const QFileInfo& b) {
            // Example: "Zebra" sorts before "apfel", because the byte of "Z" is smaller than that
            // of "a".
            return a.fileName().toUtf8() < b.fileName().toUtf8();
        });
        return liste;
    };
    // Folders come before files. Folder tags start with ":" so activation enters them; file tags
    // are the bare path to be opened.
    for (const QFileInfo& info : eintraege(QDir::Dirs))
        hinzufuegen(symbole.icon(QFileIconProvider::Folder), info.fileName(),
                    QLatin1Char(':') + info.absoluteFilePath());
    for (const QFileInfo& info : eintraege(QDir::Files))
        hinzufuegen(symbole.icon(info), info.fileName(), info.absoluteFilePath());
}

void SpezialOrdner::kategorieLesen(const QString& kategorie) {
    // All applications are read and sorted on every call and then filtered to the one category.
    // Names are compared in the user's locale.
    QList<StartAnwendung> anwendungen = StartMenueAnwendungen();
    std::sort(anwendungen.begin(), anwendungen.end(),
              [](const StartAnwendung& a, const StartAnwendung& b) {
                  return QString::localeAwareCompare(a.name, b.name) < 0;
              });
    for (const StartAnwendung& a : std::as_const(anwendungen)) {
        if (a.kategorie != kategorie)
            continue;
        // A symbol that is an absolute path is loaded as a file; any other symbol is taken as a
        // theme icon name.
        const QIcon symbol =
            a.symbol.startsWith(u'/') ? QIcon(a.symbol) : QIcon::fromTheme(a.symbol);
        hinzufuegen(symbol, a.name, QStringLiteral("app:") + a.id);
    }
}

void SpezialOrdner::aktivieren(QListWidgetItem* item) {
    // A null item (a release over empty space) and the disabled "Leer" row do nothing.
    if (!item || !(item->flags() & Qt::ItemIsEnabled))
        return;
    const QString tag = item->data(Qt::UserRole).toString();
    if (tag == u":..") {
        m_stapel.removeLast();
        lesen();
    } else if (tag.startsWith(u':')) {
        // A folder tag loses its leading ":" before it is pushed. A category tag is pushed whole,
        // so that lesen can recognise it by KategorieTag.
        m_stapel.append(tag.startsWith(KategorieTag) ? tag : tag.mid(1));
        lesen();
    } else if (tag.startsWith(QLatin1String("app:"))) {
        AnwendungStarten(tag.mid(4));
        close();
    } else {
        DateiNutzung nutzung;
        nutzung.datei = tag;
        nutzung.verb = QStringLiteral("open");
        close();
        // With WA_DeleteOnClose, close() only schedules the deletion, so parentWidget() still
        // answers here.
        DateiBenutzen(nutzung, parentWidget());
    }
}

bool SpezialOrdner::imFensterZeigen(QListWidgetItem* item) {
    const QString tag = item ? item->data(Qt::UserRole).toString() : QString();
    // Only folder items qualify; "[..]", categories, applications and files return false.
    if (!tag.startsWith(u':') || tag == u":.." || tag.startsWith(KategorieTag))
        return false;
    const QString ordner = tag.mid(1);
    close();
    emit ordnerZeigen(ordner);
    return true;
}

void SpezialOrdner::keyPressEvent(QKeyEvent* ereignis) {
    if (ereignis->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(ereignis);
}

bool SpezialOrdner::eventFilter(QObject* objekt, QEvent* ereignis) {
    // Ctrl+Enter shows a folder in the pane instead of walking into it here.
    if (objekt == m_liste && ereignis->type() == QEvent::KeyPress) {
        const auto* taste = static_cast<QKeyEvent*>(ereignis);
        if ((taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter) &&
            (taste->modifiers() & Qt::ControlModifier)) {
            imFensterZeigen(m_liste->currentItem());
            return true;
        }
    }
    // Releasing the left button opens the item under the pointer, which hot tracking selected.
    // A double click adds nothing to the two releases.
    if (objekt == m_liste->viewport() && ereignis->type() == QEvent::MouseButtonDblClick)
        return true;
    if (objekt == m_liste->viewport() && ereignis->type() == QEvent::MouseButtonRelease) {
        const auto* maus = static_cast<QMouseEvent*>(ereignis);
        if (maus->button() == Qt::LeftButton) {
            // The left-button release is consumed even over empty space; other buttons pass on to
            // the default handling.
            aktivieren(m_liste->itemAt(maus->position().toPoint()));
            return true;
        }
    }
    return QWidget::eventFilter(objekt, ereignis);
}
