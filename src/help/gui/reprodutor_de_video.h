#pragma once

#include <QString>
#include <QUrl>
#include <QtPlugin>
#include <functional>

class QWidget;

// The embedded video player. It lives in a plugin of its own, loaded the
// first time a video is played, so that the program neither loads the web
// engine at every start nor needs it to run (without it, the system's
// browser plays the videos).
class ReprodutorDeVideo {
public:
    virtual ~ReprodutorDeVideo() = default;

    // The player's widget (it is this object: deleting it deletes the player).
    virtual QWidget *widget() = 0;
    virtual void carregar(const QUrl &endereco) = 0;
    virtual QUrl endereco() const = 0;
    virtual QString titulo() const = 0;
    // Called once when the engine's page process ends abnormally (it could
    // not start here, or it crashed).
    virtual void aoFalhar(std::function<void()> acao) = 0;
};

class FabricaDeReprodutor {
public:
    virtual ~FabricaDeReprodutor() = default;
    // A player without context menu, a child of `pai`.
    virtual ReprodutorDeVideo *criar(QWidget *pai) = 0;
};

#define FabricaDeReprodutor_iid "br.com.vortelan.FabricaDeReprodutor/1"
Q_DECLARE_INTERFACE(FabricaDeReprodutor, FabricaDeReprodutor_iid)

// The plugin's factory, loaded once: from the executable's folder, its
// ../lib/vortelan, or the folder in VORTELAN_PLUGINS. Null, with the reason
// in `motivo`, when it cannot be loaded (no plugin, no web engine).
FabricaDeReprodutor *CarregarReprodutor(QString *motivo);
