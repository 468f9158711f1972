/*
 * Runs a minimal HTTPS endpoint for tests that need a server whose certificate no client has
 * reason to trust. The constructor loads OpenSSL, builds a key, a certificate and a server
 * context, and only then starts a thread; a failure on the way leaves a reason string and no
 * thread. The thread accepts connections, attempts a handshake on each and closes it without
 * answering a request. While it runs, the two threads share two atomic flags; the OpenSSL handles
 * are set before it starts and released after it is joined.
 */
#pragma once
#include <dlfcn.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <pthread.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include "engine/net/local_http_server.h"

namespace nettest {

// A TLS server on 127.0.0.1 presenting a certificate it signed itself, made at start. The test
// binary does not link OpenSSL, so its functions are looked up in the shared libraries at run
// time; `available()` is false (with `why()`) where they cannot be found.
class SelfSignedTlsServer {
 public:
  SelfSignedTlsServer() {
    if (!Load()) return;
    if (!MakeCertificate()) return;
    // Started last, since Serve uses ctx_ and the loaded function pointers without checking them.
    thread_ = std::thread([this] { Serve(); });
  }
  ~SelfSignedTlsServer() {
    // The order matters: the thread is joined before the context it uses is freed, and the
    // libraries are closed after the last call through their function pointers. A failed start
    // leaves some handles null, hence the tests.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (ctx_) SSL_CTX_free_(ctx_);
    // The context holds its own references to the certificate and key, so the ones created here
    // still have to be dropped.
    if (cert_) X509_free_(cert_);
    if (key_) EVP_PKEY_free_(key_);
    if (ssl_) ::dlclose(ssl_);
    if (crypto_) ::dlclose(crypto_);
  }
  SelfSignedTlsServer(const SelfSignedTlsServer&) = delete;
  SelfSignedTlsServer& operator=(const SelfSignedTlsServer&) = delete;

  // ctx_ is assigned only after all of the setup has succeeded, so it doubles as the success flag.
  bool available() const { return ctx_ != nullptr; }
  const std::string& why() const { return why_; }
  std::string Url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(listener_.port()) + path;
  }
  // True once a client has started a handshake (so a refusal came from the TLS layer).
  bool handshakeSeen() const { return handshakeSeen_; }

 private:
// One list drives both the pointer declarations and their lookup, so a function added here gets
// both.
#define NETTEST_OPENSSL_FUNCTIONS(F)                                                             \
  F(EVP_PKEY_Q_keygen)                                                                           \
  F(EVP_PKEY_free) F(EVP_sha256) F(X509_new) F(X509_free) F(X509_set_version)                    \
      F(X509_get_serialNumber) F(ASN1_INTEGER_set) F(X509_gmtime_adj) F(X509_getm_notBefore)     \
          F(X509_getm_notAfter) F(X509_set_pubkey) F(X509_get_subject_name)                      \
              F(X509_NAME_add_entry_by_txt) F(X509_set_issuer_name) F(X509_sign)                 \
                  F(TLS_server_method) F(SSL_CTX_new) F(SSL_CTX_free) F(SSL_CTX_use_certificate) \
                      F(SSL_CTX_use_PrivateKey) F(SSL_new) F(SSL_free) F(SSL_set_fd) F(SSL_accept)
// decltype takes the type from the OpenSSL headers without referring to the function at link time.
// SSL_new, for example, becomes a pointer named SSL_new_.
#define NETTEST_DECLARE(name) decltype(&::name) name##_ = nullptr;
  NETTEST_OPENSSL_FUNCTIONS(NETTEST_DECLARE)
#undef NETTEST_DECLARE

  bool Load() {
    crypto_ = ::dlopen("libcrypto.so.3", RTLD_NOW);
    ssl_ = ::dlopen("libssl.so.3", RTLD_NOW);
    // One handle may be set while the other is null; the destructor closes whichever was opened.
    if (!crypto_ || !ssl_) {
      why_ = "OpenSSL 3 shared libraries (libssl.so.3, libcrypto.so.3) are not installed";
      return false;
    }
#define NETTEST_LOAD(name)                              \
  {                                                     \
    void* sym = ::dlsym(ssl_, #name);                   \
    if (!sym) sym = ::dlsym(crypto_, #name);            \
    if (!sym) {                                         \
      why_ = "OpenSSL lacks " #name;                    \
      return false;                                     \
    }                                                   \
    name##_ = reinterpret_cast<decltype(name##_)>(sym); \
  }
    // Tries libssl first, then libcrypto, and returns at the first name missing from both, so a
    // failure can leave the pointers partly filled.
    NETTEST_OPENSSL_FUNCTIONS(NETTEST_LOAD)
#undef NETTEST_LOAD
    return true;
  }
#undef NETTEST_OPENSSL_FUNCTIONS

  // On failure key_ and cert_ may already be set; they stay in the members for the destructor to
  // free.
  bool MakeCertificate() {
    key_ = EVP_PKEY_Q_keygen_(nullptr, nullptr, "EC", "P-256");
    cert_ = X509_new_();
    if (!key_ || !cert_) {
      why_ = "OpenSSL could not make a key";
      return false;
    }
    // The version field counts from zero, so 2 means X.509 v3.
    X509_set_version_(cert_, 2);
    ASN1_INTEGER_set_(X509_get_serialNumber_(cert_), 1);
    // Starts a minute in the past, so the certificate is already valid when presented, and ends an
    // hour ahead.
    X509_gmtime_adj_(X509_getm_notBefore_(cert_), -60);
    X509_gmtime_adj_(X509_getm_notAfter_(cert_), 3600);
    X509_set_pubkey_(cert_, key_);
    X509_NAME* name = X509_get_subject_name_(cert_);
    X509_NAME_add_entry_by_txt_(name, "CN", MBSTRING_ASC,
                                reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer and subject are the same name, and the signing key is the one being certified, which
    // makes the certificate self-signed.
    X509_set_issuer_name_(cert_, name);
    // Success is the signature length, not 1, hence the test for a positive value.
    if (X509_sign_(cert_, key_, EVP_sha256_()) <= 0) {
      why_ = "OpenSSL could not sign the certificate";
      return false;
    }
    // Kept in a local until complete, so a failure leaves ctx_ null and the destructor does not
    // free it a second time.
    SSL_CTX* ctx = SSL_CTX_new_(TLS_server_method_());
    if (!ctx || SSL_CTX_use_certificate_(ctx, cert_) != 1 ||
        SSL_CTX_use_PrivateKey_(ctx, key_) != 1) {
      if (ctx) SSL_CTX_free_(ctx);
      why_ = "OpenSSL could not set up the server";
      return false;
    }
    ctx_ = ctx;
    return true;
  }

  void Serve() {
    // A client that gives up first closes the socket under the handshake; the write must then
    // fail with EPIPE instead of killing the test binary.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    // Applies to this thread only; the test thread keeps its own signal mask.
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!stop_ && std::chrono::steady_clock::now() < deadline) {
      int fd = AcceptWithin(listener_.fd(), 50);
      // With no client, the loop goes round to look at stop_ and the deadline again.
      if (fd < 0) continue;
      timeval limit{5, 0};  // a silent client cannot hold the handshake for long
      ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
      ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
      SSL* ssl = SSL_new_(ctx_);
      SSL_set_fd_(ssl, fd);
      // Set before SSL_accept, because the client can fail and the test can read the flag while
      // that call is still running.
      handshakeSeen_ = true;
      SSL_accept_(ssl);  // fails when the client refuses the certificate
      // SSL_set_fd leaves the socket owned by the caller, so freeing the session does not close
      // it.
      SSL_free_(ssl);
      ::close(fd);
    }
  }

  void* ssl_ = nullptr;
  void* crypto_ = nullptr;
  EVP_PKEY* key_ = nullptr;
  X509* cert_ = nullptr;
  SSL_CTX* ctx_ = nullptr;
  std::string why_;
  // Ready before the constructor body starts the thread, and destroyed only after the destructor
  // has joined it.
  Listener listener_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> handshakeSeen_{false};
  std::thread thread_;
};

}  // namespace nettest
