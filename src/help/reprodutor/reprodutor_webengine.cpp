// The embedded video player on QtWebEngine, built as a plugin of its own.
#include "help/gui/reprodutor_de_video.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QObject>
#include <QOpenGLContext>
#include <QWebEnginePage>
#include <QWebEngineView>

// Qt's own (exported by QtGui, declared only in its private headers): the
// context every OpenGL context of the program shares with.
QOpenGLContext *qt_gl_global_share_context();
void qt_gl_set_global_share_context(QOpenGLContext *context);

namespace {

class Reprodutor : public QWebEngineView, public ReprodutorDeVideo {
public:
    explicit Reprodutor(QWidget *pai) : QWebEngineView(pai)
    {
        setObjectName(QStringLiteral("WebBrowser1"));
        setAccessibleName(QStringLiteral("Vídeo do manual"));
        // The player keeps right clicks to itself: no context menu ever opens.
        setContextMenuPolicy(Qt::NoContextMenu);
        installEventFilter(this);
        connect(page(), &QWebEnginePage::renderProcessTerminated, this,
                [this](QWebEnginePage::RenderProcessTerminationStatus situacao, int) {
                    if (situacao == QWebEnginePage::NormalTerminationStatus || !aoFalhar_)
                        return;
                    // Once: the caller may delete the player from there.
                    const std::function<void()> acao = std::exchange(aoFalhar_, nullptr);
                    acao();
                });
    }

    QWidget *widget() override { return this; }
    void carregar(const QUrl &endereco) override { load(endereco); }
    QUrl endereco() const override { return url(); }
    QString titulo() const override { return title(); }
    void aoFalhar(std::function<void()> acao) override { aoFalhar_ = std::move(acao); }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::ChildAdded) {
            // The page draws in a child widget made by the view: it is filtered too.
            if (auto *filho = qobject_cast<QWidget *>(static_cast<QChildEvent *>(evento)->child()))
                filho->installEventFilter(this);
        }
        const bool clique = evento->type() == QEvent::MouseButtonPress || evento->type() == QEvent::MouseButtonRelease
                            || evento->type() == QEvent::MouseButtonDblClick;
        if ((clique && static_cast<QMouseEvent *>(evento)->button() == Qt::RightButton)
            || evento->type() == QEvent::ContextMenu)
            return true;
        return QWebEngineView::eventFilter(objeto, evento);
    }

private:
    std::function<void()> aoFalhar_;
};

// The web engine draws through a context shared program-wide. A program that
// asks for that sharing before it starts pays for it at every start (about
// 60 ms), so the plugin sets it up here, the first time a player is made,
// as the engine's own initialisation would have done.
void compartilharContextos()
{
    if (qt_gl_global_share_context())
        return;
    auto *contexto = new QOpenGLContext(QCoreApplication::instance());
    contexto->create();
    qt_gl_set_global_share_context(contexto);
}

} // namespace

class FabricaWebEngine : public QObject, public FabricaDeReprodutor {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID FabricaDeReprodutor_iid)
    Q_INTERFACES(FabricaDeReprodutor)

public:
    ReprodutorDeVideo *criar(QWidget *pai) override
    {
        compartilharContextos();
        return new Reprodutor(pai);
    }
};

#include "reprodutor_webengine.moc"
