#!/usr/bin/env bash
# Builds a throwaway test PKI in <pasta>: root and intermediate CAs, three
# signers (one revoked), an OCSP responder certificate per CA, the CA index
# files and DER CRLs, and two NSS databases. Every certificate points its
# OCSP and CRL addresses at http://127.0.0.1:<porta>.
# Prints nothing on success; on failure prints the tools' output and exits 1.
set -euo pipefail

if [[ $# -ne 2 ]]; then
    echo "uso: $0 <pasta> <porta>" >&2
    exit 2
fi
mkdir -p "$1"
PASTA=$(cd "$1" && pwd)
export PORTA=$2
[[ $PORTA =~ ^[0-9]+$ ]] || { echo "porta inválida: $PORTA" >&2; exit 2; }

LOG="$PASTA/criar_pki.log"
: >"$LOG"
q() {
    "$@" >>"$LOG" 2>&1 || {
        cat "$LOG" >&2
        echo "criar_pki.sh: falhou: $*" >&2
        exit 1
    }
}

cd "$PASTA"
mkdir -p crl ca/raiz/novos ca/intermediaria/novos

# Serial ranges differ per CA so one serial names one certificate in the PKI.
for ca in raiz intermediaria; do
    : >ca/$ca/index.txt
    echo "unique_subject = no" >ca/$ca/index.txt.attr
    echo 1000 >ca/$ca/crlnumber
done
echo 1000 >ca/raiz/serial
echo 2000 >ca/intermediaria/serial

cat >openssl.cnf <<'EOF'
[ req ]
distinguished_name = dn_vazio
string_mask = utf8only
utf8 = yes
prompt = no
[ dn_vazio ]
CN = vazio

[ politica_livre ]
countryName = optional
organizationName = optional
commonName = supplied

[ crl_ext ]
authorityKeyIdentifier = keyid:always

[ ext_raiz ]
basicConstraints = critical, CA:true
keyUsage = critical, keyCertSign, cRLSign
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid:always

[ ext_intermediaria ]
basicConstraints = critical, CA:true, pathlen:0
keyUsage = critical, keyCertSign, cRLSign
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid:always
authorityInfoAccess = OCSP;URI:http://127.0.0.1:${ENV::PORTA}/ocsp
crlDistributionPoints = URI:http://127.0.0.1:${ENV::PORTA}/crl/raiz.crl

[ ext_signatario ]
basicConstraints = critical, CA:false
keyUsage = critical, digitalSignature, nonRepudiation
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid:always
authorityInfoAccess = OCSP;URI:http://127.0.0.1:${ENV::PORTA}/ocsp
crlDistributionPoints = URI:http://127.0.0.1:${ENV::PORTA}/crl/intermediaria.crl

[ ext_ocsp ]
basicConstraints = critical, CA:false
keyUsage = critical, digitalSignature
extendedKeyUsage = critical, OCSPSigning
noCheck = ignored
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid:always
EOF
# One section per CA, each with its own index, serials and CRL numbers.
for ca in raiz intermediaria; do
    cat >>openssl.cnf <<EOF

[ $ca ]
dir = ./ca/$ca
database = \$dir/index.txt
new_certs_dir = \$dir/novos
serial = \$dir/serial
crlnumber = \$dir/crlnumber
certificate = ./$ca.pem
private_key = ./$ca.key
default_md = sha256
default_days = 3650
default_crl_days = 30
policy = politica_livre
email_in_dn = no
copy_extensions = none
crl_extensions = crl_ext
preserve = yes
EOF
done
export OPENSSL_CONF="$PASTA/openssl.cnf"

# A day back, so clocks and "signed now" checks never see a future certificate.
INICIO=$(date -u -d '-1 day' +%y%m%d%H%M%SZ)
DN_BASE="/C=BR/O=Vortelan Teste"

chave_rsa() { q openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:2048 -out "$1"; }
chave_ec() { q openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out "$1"; }

# emitir <ca> <nome> <CN> <extensões> [-selfsign]
emitir() {
    local ca=$1 nome=$2 cn=$3 ext=$4
    shift 4
    q openssl req -new -key "$nome.key" -subj "$DN_BASE/CN=$cn" -out "$nome.csr"
    q openssl ca -batch -notext -name "$ca" -extensions "$ext" -startdate "$INICIO" \
        -in "$nome.csr" -out "$nome.pem" "$@"
    q openssl x509 -in "$nome.pem" -outform DER -out "$nome.der"
    rm -f "$nome.csr"
}

chave_rsa raiz.key
emitir raiz raiz "Vortelan Teste AC Raiz" ext_raiz -selfsign -keyfile raiz.key
chave_rsa intermediaria.key
emitir raiz intermediaria "Vortelan Teste AC Intermediaria" ext_intermediaria
chave_rsa ocsp-raiz.key
emitir raiz ocsp-raiz "Vortelan Teste OCSP Raiz" ext_ocsp
chave_rsa ocsp-intermediaria.key
emitir intermediaria ocsp-intermediaria "Vortelan Teste OCSP Intermediaria" ext_ocsp

chave_rsa ana.key
emitir intermediaria ana "ANA PAULA SOUZA" ext_signatario
chave_ec bruno.key
emitir intermediaria bruno "BRUNO LIMA" ext_signatario
chave_rsa carlos.key
emitir intermediaria carlos "CARLOS REVOGADO" ext_signatario
q openssl ca -batch -name intermediaria -revoke carlos.pem -crl_reason keyCompromise

for ca in raiz intermediaria; do
    q openssl ca -batch -name $ca -gencrl -out crl/$ca.pem
    q openssl crl -in crl/$ca.pem -outform DER -out crl/$ca.crl
    rm -f crl/$ca.pem
done

cat intermediaria.pem raiz.pem >ca-chain.pem

# The PKCS#12 files carry the signer only; the CAs go in as their own entries.
declare -A NOMES=([ana]="ANA PAULA SOUZA" [bruno]="BRUNO LIMA" [carlos]="CARLOS REVOGADO")
for s in ana bruno carlos; do
    q openssl pkcs12 -export -inkey $s.key -in $s.pem -name "${NOMES[$s]}" \
        -passout pass:p12 -out $s.p12
done

rm -rf nssdb nssdb-senha
mkdir nssdb nssdb-senha
echo "senha-teste" >senha-nssdb.txt
q certutil -N -d sql:nssdb --empty-password
q certutil -N -d sql:nssdb-senha -f senha-nssdb.txt
for db in nssdb nssdb-senha; do
    senha=()
    [[ $db == nssdb-senha ]] && senha=(-f senha-nssdb.txt)
    q certutil -A -d sql:$db "${senha[@]}" -n "Vortelan Teste AC Raiz" -t "CT,C,C" -i raiz.der
    q certutil -A -d sql:$db "${senha[@]}" -n "Vortelan Teste AC Intermediaria" -t "CT,C,C" -i intermediaria.der
done
for s in ana bruno carlos; do
    q pk12util -i $s.p12 -d sql:nssdb -W p12 -K ""
done
q pk12util -i ana.p12 -d sql:nssdb-senha -W p12 -K senha-teste

rm -f "$LOG"
