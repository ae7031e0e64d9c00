#pragma once

#include "base/ambiente.h"
#include "base/banco_de_dados.h"
#include "sessao/sessao.h"
#include "app/gui/TfrmImportacao.h"
#include "app/gui/Tfrmatualziadors.h"
#include "app/gui/Tfrmentrsenha.h"
#include "help/gui/Tfrmmanuaison.h"
#include "remessa/gui/TfrmVerificacao.h"
#include "app/gui/Tfrmerros.h"
#include "retornos/gui/Tfrmretornos.h"
#include "cartas/gui/TFrmAnuencia.h"
#include "cartas/gui/TFrmAutoMedInc.h"
#include "entry/core/agenda_de_devedores.h"
#include "entry/core/requerimento.h"
#include "entry/gui/formulario_de_entrada.h"
#include "remessa/core/conclusao.h"
#include "remessa/core/conversao.h"
#include "remessa/core/diario_dos_titulos.h"
#include "reports/core/descricoes_de_juros.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>
#include <optional>

class QLabel;


namespace Ui {
class TfrmRequerimento;
}

// The main window shell: menu, tab pages, status bar, start-up and closing.
// It owns the session, the request record and the remittance tables, which
// the pages receive.
class PaginaTitulosParaArquivo;

class TfrmRequerimento : public QMainWindow {
    Q_OBJECT

public:
    explicit TfrmRequerimento(Ambiente &ambiente, QWidget *parent = nullptr);
    ~TfrmRequerimento() override;

    const Sessao &sessaoDoApresentante() const { return sessao; }
    const Requerimento &requerimentoEmDigitacao() const { return requerimento; }
    // The day's records, which the pages show and the conclusion writes.
    Remessa::TabelasRemessa &tabelasDoArquivo() { return tabelas; }
    const DescricoesDeJuros &descricoesDeJuros() const { return descricoes; }
    // The account's daily title limit was reached: no more requests today.
    bool bloqueadaNoDia() const { return bloqueadoNoDia; }
    // The request entry pages; created with the window, filled after login.
    FormularioDeEntrada &formularioDeEntrada()
    {
        montarFormulario();
        return *formulario;
    }

    // A tab page by its object name ("TabSheet7" is the notice page).
    QWidget *pagina(const QString &nome) const;
    bool paginaVisivel(const QString &nome) const;
    QString textoDoPainel(int painel) const;
    Tfrmentrsenha *janelaDeLogin() const { return login_; }
    Tfrmerros *janelaDeErros() const { return erros_; }
    Tfrmretornos *janelaDeRetornos() const { return retornos_; }
    TFrmAnuencia *janelaDeAnuencia() const { return anuencia_; }
    TFrmAutoMedInc *janelaDeAutorizacao() const { return autorizacao_; }
    Tfrmatualziadors *janelaDoAtualizador() const { return atualizador_; }
    Tfrmmanuaison *janelaDoManual() const { return manual_; }
    TfrmVerificacao *janelaDaVerificacao() const { return verificacaoAberta_; }
    TfrmImportacao *janelaDaImportacao() const { return importacao_; }

    // A failure that ends the program: the server connection was lost.
    void encerrarPorFalhaDeConexao();

    // The start as the program makes it: the login window at once, this
    // window built and shown behind it once the login is on the screen.
    // show() also starts, with this window first.
    void iniciar();
    void setVisible(bool visivel) override;
    // The menu, the pages and the status bar: built at the first show, or
    // before it by this call.
    void montarJanela();

    void FormShow();
    void Sair1Click();
    void ArquivosGerados1Click();
    // "Assinador Digital": signs one PDF chosen by the user.
    void Retornodettulos1Click();
    void GerarCartadeAnuencia1Click();
    void GerarAutorizacao1Click();
    // "&Atualização": the updater, not forced.
    void Atualizao2Click();
    // "&Manual em Vídeo"
    void ManualemVideo1Click();
    // "Verificar arquivo de remessa...": any remittance files, checked.
    void VerificarArquivo1Click();
    // "Importar planilha...": requests from a spreadsheet, on the add button's road.
    void ImportarPlanilha1Click();
    void AssinadorDigital1Click();
    // "Assinar em Lote": signs the PDF files of a folder.
    void AssinaremLote1Click();
    // "Visualizar solicitação": the request form of the chosen layout, in the preview.
    void Button1Click();
    // A title line's protest value left differing from its original value: the interest description window.
    void DescreverJuros(int linha);
    // "Imprimir e adicionar ao arquivo".
    void Button3Click();
    // "Concluir o Arquivo".
    void Button10Click();
    // "Abrir pasta do arquivo".
    void Button15Click();

signals:
    // Start-up ended: logged in and ready, or the program is ending.
    void inicioConcluido(bool pronto);
    // The start-up checks are done and "Entrar" takes the login.
    void loginPronto();
    // The login window has been painted: what the user sees first.
    void loginMostrado();
    // The updater opened, forced at start-up or from the menu.
    void atualizadorAberto(Tfrmatualziadors *janela);
    // "Concluir o Arquivo" has run to its end, whatever the outcome.
    void conclusaoTerminada();

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void abrirLogin();
    void abrirAtualizador(bool forcar);
    void trocarExecutavel() noexcept;
    void depoisDoLogin(int desfecho);
    void sessaoAberta();
    // A slow step runs: the window shows it is busy and takes no input but moving and painting.
    void ocupar(bool ocupada, const QString &oQueFaz = QString());
    void encerrar();
    void ajustarTamanho(QSize base);
    void mostrarPagina(const QString &nome, bool visivel);
    void aplicarLimiteDiario();
    void bloquearEntrada();
    // The conclusion after the user confirmed, in a worker on copies of the tables and the session.
    void concluir();
    void arquivoConcluido(const Remessa::ResultadoDaConclusao &resultado,
                          const QList<Remessa::ProblemaNoArquivo> &verificacao);
    void mostrarVerificacao();
    void mostrarGeradosNoDia();
    // True when it went on to register a waiting file: the conclusion is not over yet.
    bool falhaNaConclusao(std::exception_ptr falha);
    void registrarArquivoPendente(const QString &nomeDoArquivo);
    void alternarJanelaDeErros();
    void alternarVisaoDeDesenvolvedor();
    // After login: the titles a session that died left unconcluded, offered back.
    void oferecerTitulosNaoConcluidos();
    void falhaNoDiario(const QString &motivo);

    std::unique_ptr<Ui::TfrmRequerimento> ui;
    Ambiente &ambiente_;
    QList<QLabel *> paineis_;
    std::optional<AgendaDeDevedores> agenda_;
    QPointer<Tfrmentrsenha> login_;
    // The presenter's own login, kept in memory for the session's connections.
    std::optional<ConexaoAoServidor> conexaoDaSessao_;
    const ConexaoAoServidor &conexaoDaSessao() const;
    QPointer<Tfrmerros> erros_;
    QPointer<Tfrmretornos> retornos_;
    QPointer<TFrmAnuencia> anuencia_;
    QPointer<TFrmAutoMedInc> autorizacao_;
    QPointer<Tfrmatualziadors> atualizador_;
    QPointer<Tfrmmanuaison> manual_;
    QPointer<TfrmVerificacao> verificacaoAberta_;
    QPointer<TfrmImportacao> importacao_;
    Requerimento requerimentoInicial_;
    // The check of the last file concluded.
    QList<Remessa::ProblemaNoArquivo> verificacao_;
    // A new version is unpacked: the program ends and swaps the executables.
    bool atualiza_ = false;
    PaginaTitulosParaArquivo *titulos_ = nullptr;
    bool iniciado_ = false;
    Sessao sessao;
    Requerimento requerimento;
    Remessa::TabelasRemessa tabelas;
    DescricoesDeJuros descricoes;
    // Follows the titles table from login on; declared after it, so it goes first.
    std::optional<Remessa::DiarioDosTitulos> diario_;
    bool falhaDoDiarioAvisada_ = false;
    bool bloqueadoNoDia = false;
    QString nmdiretorio; // day folder of the concluded file
    QString nmarquivo;   // name of the concluded file
    // Built once the login is on the screen (it costs more than the rest of
    // the window), or at the first use before that.
    FormularioDeEntrada *formulario = nullptr;
    void montarFormulario();
    void mostrarJanela();
};
