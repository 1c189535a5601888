// Time from program start to the first paint of the main window, and peak
// memory at that moment, for the launcher on the prefix in WINEPREFIX, for
// a bare Qt program that shows one empty window, or for a plain Qt program
// that builds the launcher's two windows by hand: the waiting window (same
// labels and fonts), then, once it has painted, the main window (same
// labels, fonts, button, and a QToolBox with the same pages and tools) as
// the waiting window closes; no component check, no control plugins.
// Prints "<milliseconds> <peak resident KiB>". bench/startup.sh runs all
// three and prints the ratios.
//   bench_startup launcher|bare|equivalent

#include "ControlRegistry.h"
#include "Launcher.h"
#include "LinuxPlatform.h"
#include "ProgramCatalogue.h"
#include "QtTranslation.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <tuple>

namespace {

// Reports the first paint of a window of the given object name, then quits.
class FirstPaint : public QObject
{
public:
    // Keeps the pointer and the reference without copying, so the name and the clock must outlive
    // this object. main() passes a literal or its own argument, and a clock declared earlier.
    FirstPaint(const char *windowName, const QElapsedTimer &clock)
        : m_windowName(windowName), m_clock(clock)
    {}

protected:
    // Installed on the application, so it sees the events of every object in the main thread
    // before they are delivered. The time is therefore taken as the paint event arrives, before
    // the window's own painting runs.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_reported && event->type() == QEvent::Paint &&
            watched->objectName() == QLatin1StringView(m_windowName)) {
            // Set first, so that later paints of the window print no second line.
            m_reported = true;
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
            std::printf("%.1f %ld\n", double(m_clock.nsecsElapsed()) / 1e6, usage.ru_maxrss);
            // Queued, so that the paint now being delivered finishes before the event loop ends.
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        }
        // Lets the event through; returning true would keep the window from painting.
        return false;
    }

private:
    const char *m_windowName;
    const QElapsedTimer &m_clock;
    bool m_reported = false;
};

// Converts twips, 1440 to the inch, to pixels at the primary screen's logical resolution, rounding
// to nearest for positive values. At 96 dpi a pixel is 15 twips, so 375 gives 25 and 5800 gives
// 387. Needs a QGuiApplication, since it asks for the screen.
int px(int twips)
{
    return int(twips * QGuiApplication::primaryScreen()->logicalDotsPerInch() / 1440 + 0.5);
}

// Each of the four values is rounded by itself, so a right edge is px(left) + px(width). At 96 dpi
// the band at 5800, 2750 wide, becomes 387 + 183 = 570, exactly the window's width.
void place(QWidget *widget, int left, int top, int width, int height)
{
    widget->setGeometry(px(left), px(top), px(width), px(height));
}

QFont fontOf(const char *family, double points, bool bold = false)
{
    QFont font{QString::fromLatin1(family)};
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Uses the window's current size, so it has to come after setFixedSize. Only the copy of the frame
// is centred; move() then takes its top left corner.
void centre(QWidget &window)
{
    QRect frame = window.frameGeometry();
    frame.moveCenter(window.screen()->availableGeometry().center());
    window.move(frame.topLeft());
}

// The launcher's waiting window, written out by hand: a white splash window
// with its two texts and a thin border.
class WaitingWindow : public QWidget
{
public:
    WaitingWindow() : QWidget(nullptr, Qt::SplashScreen)
    {
        // Makes the close() in TwoWindows delete this window, which is why TwoWindows holds it in
        // a QPointer.
        setAttribute(Qt::WA_DeleteOnClose);
        setAutoFillBackground(true);
        QPalette white = palette();
        white.setColor(QPalette::Window, Qt::white);
        setPalette(white);
        setFixedSize(px(4935), px(1800));
        auto *title = new QLabel(QStringLiteral("Iniciando el programa instalador."), this);
        title->setAlignment(Qt::AlignCenter);
        title->setFont(fontOf("Verdana", 8.25, true));
        place(title, 240, 360, 4455, 375);
        auto *wait = new QLabel(QStringLiteral("Espere un momento, por favor...."), this);
        wait->setAlignment(Qt::AlignCenter);
        QPalette red = wait->palette();
        red.setColor(QPalette::WindowText, QColor(192, 64, 0));
        wait->setPalette(red);
        wait->setFont(fontOf("MS Sans Serif", 8.25, true));
        place(wait, 240, 1200, 4455, 375);
        centre(*this);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QWidget::paintEvent(event);
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Dark));
        // A one-pixel outline drawn with drawRect reaches one pixel past the rectangle's width and
        // height; without the adjustment the right and bottom lines would fall outside the window.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

// The launcher's main window, written out by hand the way a plain Qt
// program would build it.
std::unique_ptr<QWidget> equivalentWindow()
{

    auto window = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::CustomizeWindowHint |
                                                         Qt::WindowTitleHint);
    // FirstPaint looks for this name, which is also the mode's name on the command line. The
    // waiting window has no name, so its paint is not reported.
    window->setObjectName(QStringLiteral("equivalent"));
    window->setWindowTitle(QStringLiteral("Instalador de Programas Zunel"));
    window->setFont(fontOf("Tahoma", 9));
    window->setFixedSize(px(8550), px(4680));

    auto *salir = new QPushButton(QStringLiteral("&Salir"), window.get());
    salir->setFont(fontOf("MS Sans Serif", 8.25));
    place(salir, 240, 240, 1240, 375);
    QObject::connect(salir, &QPushButton::clicked, window.get(), &QWidget::close);

    const QString title = QStringLiteral("Instalador de Programas v-4.01.0000");
    // The same title twice, black and then light red, 15 twips further right and down, which is
    // one pixel at 96 dpi. The later sibling is stacked on top, so the order makes the black one
    // the shadow.
    for (const auto &[left, top, height, colour] :
         {std::tuple{225, 1545, 375, QColor(Qt::black)},
          std::tuple{240, 1560, 495, QColor(255, 128, 128)}}) {
        auto *label = new QLabel(title, window.get());
        label->setFont(fontOf("Arial", 15.75));
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, colour);
        label->setPalette(palette);
        place(label, left, top, 5535, height);
    }
    auto *instruction = new QLabel(
        QStringLiteral("Escoja el programa que desea instalar de la barra de la derecha haciendo "
                       "click en el ícono si es un programa para Windows. \n\nSi es un programa en "
                       "ambiente DOS o un utilitario, haga click sobre el nombre del programa."),
        window.get());
    instruction->setFont(fontOf("Verdana", 8.25));
    instruction->setAlignment(Qt::AlignRight | Qt::AlignTop);
    instruction->setWordWrap(true);
    place(instruction, 1610, 2140, 4000, 1415);
    // Has no text and so shows nothing, although it lies over the title and the instruction. It is
    // there to match the launcher's set of labels.
    auto *starting = new QLabel(window.get());
    starting->setFont(fontOf("Arial", 12, true));
    starting->setAlignment(Qt::AlignRight | Qt::AlignTop);
    starting->setWordWrap(true);
    place(starting, 1560, 1200, 4095, 3135);

    auto *band = new QWidget(window.get());
    place(band, 5800, 0, 8550 - 5800, 4680);
    QFont narrow = band->font();
    // Families are tried in this order until one is installed. The tool box and its buttons set no
    // font of their own and take this one from the band.
    narrow.setFamilies({QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Arial Narrow"),
                        QStringLiteral("DejaVu Sans Condensed")});
    narrow.setPointSizeF(8.25);
    band->setFont(narrow);
    auto *bandLayout = new QVBoxLayout(band);
    bandLayout->setContentsMargins(0, 0, 0, 0);
    auto *pages = new QToolBox(band);
    bandLayout->addWidget(pages);
    using Installer::CataloguePage;
    // Goes through the whole catalogue once per page and keeps that page's entries, so the tools
    // stay in catalogue order. The order of this list also fixes the page indexes: Dos 0, Windows
    // 1, Utilitarios 2.
    for (const CataloguePage page :
         {CataloguePage::Dos, CataloguePage::Windows, CataloguePage::Utilitarios}) {
        auto *content = new QWidget(pages);
        auto *tools = new QVBoxLayout(content);
        tools->setContentsMargins(2, 2, 2, 2);
        tools->setSpacing(0);
        for (const Installer::CatalogueEntry &entry : Installer::ProgramCatalogue::entries()) {
            if (entry.page != page)
                continue;
            auto *tool = new QToolButton(content);
            tool->setText(QString::fromUtf16(entry.caption));
            tool->setAutoRaise(true);
            tool->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            // Tools on the Windows page get an icon drawn here, a rounded square with the first
            // two characters of the entry's key; those on the other pages show text only.
            if (page == CataloguePage::Windows) {
                QPixmap picture(32, 32);
                picture.fill(Qt::transparent);
                QPainter painter(&picture);
                painter.setBrush(QColor(0, 84, 166));
                painter.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
                painter.setPen(Qt::white);
                painter.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter,
                                 QString::fromUtf16(entry.key).left(2));
                // Painting has to end before the pixmap is copied into the icon.
                painter.end();
                tool->setIcon(QIcon(picture));
                tool->setIconSize(QSize(24, 24));
                tool->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            }
            tools->addWidget(tool);
        }
        // Takes up the spare height, so that the buttons stay together at the top of the page.
        tools->addStretch();
        pages->addItem(content, Installer::ProgramCatalogue::pageCaption(page));
    }
    // Opens the Windows page, second in the list above.
    pages->setCurrentIndex(1);
    centre(*window);
    return window;
}

// Shows the waiting window; once it has painted, opens the main window
// and closes the waiting one.
class TwoWindows : public QObject
{
public:
    // The member initialiser has already created the waiting window. The filter goes in before
    // show(), so the first paint cannot be missed.
    TwoWindows()
    {
        m_waiting->installEventFilter(this);
        m_waiting->show();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The filter runs before the waiting window handles its paint. Queuing the call lets that
        // paint finish first, so building the main window does not hold it up.
        if (event->type() == QEvent::Paint && !m_main) {
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // Several paints can arrive before the first queued call runs, and each queues
                    // another; the later calls stop here instead of building a second window.
                    if (m_main)
                        return;
                    m_main = equivalentWindow();
                    // Shown before the waiting window closes, so that there is a window on screen
                    // throughout.
                    m_main->show();
                    m_waiting->close();
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Becomes null when the window deletes itself after closing.
    QPointer<QWidget> m_waiting = new WaitingWindow;
    std::unique_ptr<QWidget> m_main;
};

} // namespace

int main(int argc, char **argv)
{
    // Started before anything else in main(), so that constructing QApplication counts towards the
    // time.
    QElapsedTimer clock;
    clock.start();
    // Any argument count other than one gives an empty mode, which matches none of the three and
    // ends in the usage message with exit code 2.
    const char *mode = argc == 2 ? argv[1] : "";
    const bool launcher = std::strcmp(mode, "launcher") == 0;
    const bool equivalent = std::strcmp(mode, "equivalent") == 0;
    if (!launcher && !equivalent && std::strcmp(mode, "bare") != 0) {
        std::fprintf(stderr, "usage: bench_startup launcher|bare|equivalent\n");
        return 2;
    }
    QApplication application(argc, argv);
    // In the two modes built here the window's object name equals the mode; the launcher's main
    // window has a name of its own.
    FirstPaint firstPaint(launcher ? "frmMainInstalador" : mode, clock);
    application.installEventFilter(&firstPaint);

    // Declared outside the branches so that whatever a mode creates lives until exec() returns.
    // Being declared after application, they are also destroyed before it, as widgets must be.
    std::optional<Installer::LinuxPlatform> linuxPlatform;
    std::optional<Installer::Platform> platform;
    std::optional<ControlKit::ControlRegistry> registry;
    std::unique_ptr<QWidget> bare;
    std::unique_ptr<TwoWindows> byHand;
    if (launcher) {
        // As instalar's main() does.
        QApplication::setApplicationName(QStringLiteral("instalar"));
        ControlKit::installQtSpanishTranslation(application);
        linuxPlatform.emplace(Installer::WinePrefix::forCurrentUser());
        platform.emplace(linuxPlatform->platform());
        registry.emplace();
        Installer::openLauncher(*platform, *registry, [](int) {});
    } else if (equivalent) {
        byHand = std::make_unique<TwoWindows>();
    } else {
        bare = std::make_unique<QWidget>();
        bare->setObjectName(QStringLiteral("bare"));
        bare->show();
    }
    return QApplication::exec();
}
