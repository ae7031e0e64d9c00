#pragma once

struct Configuracao;

// Creates, when missing, the two databases of the configuration and the
// tables the program reads: apres, retorno and manuaisolicita in the accounts
// database and progatu in the versions database. Existing tables and their
// rows are left as they are.
void CriarEsquema(const Configuracao &configuracao);
