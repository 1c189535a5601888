/*
 * Builds the main window and ties its panes together through signals: commands change the form,
 * the form announces selection, property and content changes, and the grid, event log and title
 * follow. m_path and the form's modified flag describe the open document; an empty m_path means it
 * has no file yet. The New and Open commands and closing the window pass maybeDiscard() before
 * content is lost, and both save commands meet in saveWithDialog(). openForm() and saveForm()
 * report problems through *error, which the dialog methods then show.
 */
#include "TestContainerWindow.h"

#include "Control.h"
#include "ControlRegistry.h"
#include "DesignForm.h"
#include "EventLog.h"
#include "MethodDialog.h"
#include "PropertyGrid.h"
#include "Toolbox.h"

#include <QAction>
#include <QCloseEvent>
#include <QColorDialog>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QSplitter>
#include <QStatusBar>

namespace TestContainer {

namespace {

// Held without the dot, because askSavePath() puts its own dot in front when it completes a name.
const QString kFormSuffix = QStringLiteral("json");
const QString kFormFilter =
    QStringLiteral("Formularios de prueba (*.json);;Todos los archivos (*)");

} // namespace

// The panes come before the menus and connections, since the connections and the closing
// updateTitle() use them through the members. Qt's parent ownership deletes them with the window.
// The registry is kept by reference and must outlive the window.
TestContainerWindow::TestContainerWindow(const ControlKit::ControlRegistry &registry,
                                         QWidget *parent)
    : QMainWindow(parent), m_registry(registry)
{
    setObjectName(QStringLiteral("contenedorDePrueba"));
    m_toolbox = new Toolbox(registry.installedControls(), this);
    m_form = new DesignForm(registry, this);
    m_grid = new PropertyGrid(this);
    m_log = new EventLog(this);

    auto *split = new QSplitter(this);
    split->addWidget(m_toolbox);
    split->addWidget(m_form);
    split->addWidget(m_grid);
    // The toolbox keeps stretch factor 0, so extra width goes to the form and the grid.
    split->setStretchFactor(1, 3);
    split->setStretchFactor(2, 2);
    split->setSizes({160, 440, 500});
    setCentralWidget(split);
    auto *logDock = new QDockWidget(QStringLiteral("Registro de eventos"), this);
    logDock->setObjectName(QStringLiteral("registroDeEventos"));
    logDock->setWidget(m_log);
    // DockWidgetClosable is left out: the log can be moved or floated, but has no close button.
    logDock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    addDockWidget(Qt::BottomDockWidgetArea, logDock);

    QMenu *file = menuBar()->addMenu(QStringLiteral("&Archivo"));
    // With the old m_path left in place, the next Save would write the new form over the previous
    // file without asking for a name.
    file->addAction(QStringLiteral("&Nuevo"), QKeySequence::New, this, [this] {
        if (!maybeDiscard())
            return;
        m_form->clear();
        m_log->clear();
        m_path.clear();
        updateTitle();
    });
    file->addAction(QStringLiteral("&Abrir…"), QKeySequence::Open, this,
                    &TestContainerWindow::openWithDialog);
    file->addAction(QStringLiteral("&Guardar"), QKeySequence::Save, this,
                    [this] { saveWithDialog(false); });
    file->addAction(QStringLiteral("Guardar &como…"), QKeySequence::SaveAs, this,
                    [this] { saveWithDialog(true); });
    file->addSeparator();
    // close() leads to closeEvent(), so leaving by the menu asks about unsaved changes just as the
    // window's close button does.
    file->addAction(QStringLiteral("&Salir"), QKeySequence::Quit, this, &QWidget::close);

    QMenu *control = menuBar()->addMenu(QStringLiteral("&Control"));
    control->addAction(QStringLiteral("&Insertar"), QKeySequence(Qt::CTRL | Qt::Key_I), this,
                       [this] {
                           if (!m_toolbox->currentProgId().isEmpty())
                               insertControl(m_toolbox->currentProgId());
                       });
    // The run-time test keeps the Delete shortcut from removing a control while the form is being
    // tried out.
    control->addAction(QStringLiteral("&Eliminar"), QKeySequence::Delete, this, [this] {
        if (m_form->selected() && !m_form->isRunTime())
            m_form->removeControl(m_form->selected());
    });
    control->addAction(QStringLiteral("Invocar &métodos…"), QKeySequence(Qt::CTRL | Qt::Key_M),
                       this, &TestContainerWindow::invokeMethod);
    control->addSeparator();
    control->addAction(QStringLiteral("&Adelantar en el orden de tabulación"),
                       QKeySequence(Qt::CTRL | Qt::Key_Up), this,
                       [this] { m_form->moveInTabOrder(m_form->selected(), -1); });
    control->addAction(QStringLiteral("A&trasar en el orden de tabulación"),
                       QKeySequence(Qt::CTRL | Qt::Key_Down), this,
                       [this] { m_form->moveInTabOrder(m_form->selected(), 1); });

    QMenu *formMenu = menuBar()->addMenu(QStringLiteral("&Formulario"));
    formMenu->addAction(QStringLiteral("&Fuente ambiental…"), this, [this] {
        bool ok = false;
        // On cancel getFont() still returns a font, the initial one, so only ok tells a choice
        // from a cancelled dialog.
        const QFont font = QFontDialog::getFont(&ok, m_form->ambientFont(), this,
                                                QStringLiteral("Fuente ambiental"));
        if (ok)
            m_form->setAmbientFont(font);
    });
    formMenu->addAction(QStringLiteral("&Color de fondo ambiental…"), this, [this] {
        const QColor color =
            QColorDialog::getColor(m_form->palette().color(m_form->backgroundRole()), this,
                                   QStringLiteral("Color de fondo ambiental"));
        // A cancelled colour dialog returns an invalid colour; the ambient colour then stays as it
        // was.
        if (color.isValid())
            m_form->setAmbientBackColor(ControlKit::fromQColor(color));
    });
    m_runTime = formMenu->addAction(QStringLiteral("Modo de &ejecución"));
    m_runTime->setCheckable(true);
    m_runTime->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    // Held down, it switches once.
    m_runTime->setAutoRepeat(false);
    // toggled fires for the menu, the shortcut and a setChecked() through runTimeAction() alike.
    // The form switches first, because updateTitle() reads the mode back from it.
    connect(m_runTime, &QAction::toggled, this, [this](bool runTime) {
        m_form->setRunTime(runTime);
        m_grid->refresh();
        updateTitle();
    });

    QMenu *log = menuBar()->addMenu(QStringLiteral("&Registro"));
    log->addAction(QStringLiteral("&Limpiar"), this, [this] { m_log->clear(); });

    connect(m_toolbox, &Toolbox::insertRequested, this, &TestContainerWindow::insertControl);
    connect(m_form, &DesignForm::selectionChanged, this, [this](ControlKit::Control *selected) {
        m_grid->setControl(selected, m_form->nameOf(selected));
    });
    connect(m_form, &DesignForm::controlPropertyChanged, this,
            [this](ControlKit::Control *changed) {
                // The grid shows one control at a time; changes in the others need no refresh.
                if (changed == m_grid->control())
                    m_grid->refresh();
            });
    // Controls can come from a loaded form as well as from insertControl(), so the log is attached
    // on the form's signal and not where a control is inserted.
    connect(m_form, &DesignForm::controlsChanged, this, &TestContainerWindow::watchAll);
    connect(m_form, &DesignForm::modifiedChanged, this, &TestContainerWindow::updateTitle);
    resize(1100, 700);
    updateTitle();
}

TestContainerWindow::~TestContainerWindow() = default;

// Reads everything from m_path and the form, so it can be called after any change. Whoever changes
// m_path must call it, since no signal reports that.
void TestContainerWindow::updateTitle()
{
    const QString name =
        m_path.isEmpty() ? QStringLiteral("Sin título") : QFileInfo(m_path).fileName();
    // The two-argument arg() fills both places in one pass, so a file name that itself contains
    // "%2" is shown as it is.
    setWindowTitle(QStringLiteral("%1%2 — Contenedor de prueba de controles Zunel")
                       .arg(name, m_form->isModified() ? QStringLiteral(" *") : QString()));
    statusBar()->showMessage(m_form->isRunTime() ? QStringLiteral("Modo de ejecución")
                                                 : QStringLiteral("Modo de diseño"));
}

// Runs over all the controls at each change, so watch() is also given controls it was given before
// and has to cope with repeats.
void TestContainerWindow::watchAll()
{
    for (ControlKit::Control *control : m_form->controls())
        m_log->watch(control, m_form->nameOf(control));
}

// Returns null after showing a message, either because the form is full or because the registry
// threw a ControlRegistryError; other exceptions pass through to the caller.
ControlKit::Control *TestContainerWindow::insertControl(const QString &progId)
{
    // Tested before anything is created, so that the message can name the limit.
    if (m_form->isFull()) {
        QMessageBox::warning(
            this, QStringLiteral("Insertar control"),
            QStringLiteral("El formulario ya tiene %1 controles, el máximo que admite un "
                           "formulario guardado. No se ha insertado el control.")
                .arg(ControlKit::FormFile::kMaxControls));
        return nullptr;
    }
    try {
        return m_form->insertControl(progId);
    } catch (const ControlKit::ControlRegistryError &error) {
        QMessageBox::warning(this, QStringLiteral("Insertar control"), error.message());
    }
    return nullptr;
}

// Does not ask about unsaved changes: a caller that must keep them calls maybeDiscard() first, as
// openWithDialog() does. error must not be null, because a failed loadContent() writes through it.
bool TestContainerWindow::openForm(const QString &path, QString *error)
{
    // The file is read completely into its own object first, so a read failure returns before the
    // form has been asked to change.
    const std::optional<ControlKit::FormFile> content = ControlKit::FormFile::load(path, error);
    if (!content)
        return false;
    QString problem;
    // loadContent() gives only the problem; the path is put in front here.
    if (!m_form->loadContent(*content, &problem)) {
        *error = QStringLiteral("%1: %2").arg(path, problem);
        return false;
    }
    // Log, path and title change only once the form has accepted the content, so a failed open
    // leaves them describing the form that is still there.
    m_log->clear();
    m_path = path;
    updateTitle();
    return true;
}

// The path and the modified flag change only after a successful write. After a failed Save As the
// form thus keeps its old file and still counts as modified.
bool TestContainerWindow::saveForm(const QString &path, QString *error)
{
    if (!m_form->content().save(path, error))
        return false;
    m_path = path;
    m_form->setModified(false);
    // Called directly because the name may have changed even when the form was already unmodified,
    // as with Save As.
    updateTitle();
    return true;
}

bool TestContainerWindow::maybeDiscard()
{
    if (!m_form->isModified())
        return true;
    const QString name =
        m_path.isEmpty() ? QStringLiteral("Sin título") : QFileInfo(m_path).fileName();
    const auto answer = QMessageBox::question(
        this, QStringLiteral("Cambios sin guardar"),
        QStringLiteral("El formulario «%1» tiene cambios sin guardar.\n\n"
                       "¿Desea guardar los cambios?")
            .arg(name),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    // A cancelled file dialog or a failed write makes this false too, so choosing to save never
    // lets the caller go on with the changes unsaved.
    if (answer == QMessageBox::Save)
        return saveWithDialog(false);
    // Cancel, and closing the box with Escape, both end here as false.
    return answer == QMessageBox::Discard;
}

void TestContainerWindow::closeEvent(QCloseEvent *event)
{
    if (maybeDiscard())
        event->accept();
    else
        event->ignore();
}

void TestContainerWindow::openWithDialog()
{
    if (!maybeDiscard())
        return;
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("Abrir formulario"), m_path, kFormFilter);
    QString error;
    // An empty path means the user cancelled, which needs no message.
    if (!path.isEmpty() && !openForm(path, &error))
        QMessageBox::warning(this, QStringLiteral("Abrir formulario"),
                             QStringLiteral("No se pudo abrir el formulario.\n\n%1").arg(error));
}

QString TestContainerWindow::askSavePath()
{
    QFileDialog dialog(this, QStringLiteral("Guardar formulario"), m_path, kFormFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Added before the dialog asks whether to replace a file of that name.
    dialog.setDefaultSuffix(kFormSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    QString path = dialog.selectedFiles().constFirst();
    // A name with an extension of its own is kept: "form.txt" stays, while "form" and "form." both
    // become "form.json".
    if (!QFileInfo(path).suffix().isEmpty())
        return path;
    // A platform's own dialog may give the name as typed; the Open dialog
    // shows forms by their extension.
    if (!path.endsWith(u'.'))
        path += u'.';
    path += kFormSuffix;
    // The dialog asked about the name before the extension was added. If "form" became "form.json"
    // and that file exists, the user has not yet agreed to replace it, so the question is put
    // here, with No as the default.
    if (!QFileInfo::exists(path))
        return path;
    const auto answer = QMessageBox::question(
        this, QStringLiteral("Guardar formulario"),
        QStringLiteral("Ya existe «%1».\n\n¿Desea reemplazarlo?").arg(QFileInfo(path).fileName()),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    return answer == QMessageBox::Yes ? path : QString();
}

// Save asks for a name only while the form has no file; Save As passes askName and asks each time.
// A cancelled dialog returns false silently, a failed write after a message.
bool TestContainerWindow::saveWithDialog(bool askName)
{
    QString path = m_path;
    if (askName || path.isEmpty())
        path = askSavePath();
    if (path.isEmpty())
        return false;
    QString error;
    if (saveForm(path, &error))
        return true;
    QMessageBox::warning(this, QStringLiteral("Guardar formulario"),
                         QStringLiteral("No se pudo guardar el formulario; sigue abierto, con "
                                        "sus cambios sin guardar.\n\n%1")
                             .arg(error));
    return false;
}

void TestContainerWindow::invokeMethod()
{
    // The dialog works on one control, so without a selection there is nothing to open.
    if (!m_form->selected())
        return;
    MethodDialog dialog(m_form->selected(), this);
    dialog.exec();
}

} // namespace TestContainer
