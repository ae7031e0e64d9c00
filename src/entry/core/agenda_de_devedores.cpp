#include "entry/core/agenda_de_devedores.h"

#include <QDir>
#include <QFileInfo>

QString AgendaDeDevedores::InstrucaoDeCriacao()
{
    return QStringLiteral(
        "CREATE TABLE devedor (id INTEGER PRIMARY KEY,cnpj varchar(20) DEFAULT NULL,devedor varchar(45) DEFAULT "
        "NULL,end varchar(45) DEFAULT NULL,cidade varchar(20) DEFAULT NULL,uf varchar(2) DEFAULT NULL,cep "
        "varchar(8) DEFAULT NULL,telefone varchar(30) DEFAULT NULL,bairro varchar(20) DEFAULT NULL)");
}

AgendaDeDevedores::AgendaDeDevedores(const QString &pastaPrograma, RegistroDeLogs *logs, const ModoDesenvolvedor *modo)
    : arquivo_(QDir(pastaPrograma).filePath(QStringLiteral("devedor.db3"))),
      banco_(BancoDeDados::Local(arquivo_, logs, modo))
{
}

void AgendaDeDevedores::abrir()
{
    const bool nova = !QFileInfo::exists(arquivo_);
    banco_.conectar();
    if (nova)
        banco_.executar(InstrucaoDeCriacao());
}

void AgendaDeDevedores::fechar()
{
    banco_.desconectar();
}
