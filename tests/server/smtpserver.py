#!/usr/bin/python3
"""A real SMTP server on 127.0.0.1 for the mail tests, built on aiosmtpd.

Prints one JSON object per line on standard output: {"event": "ready", "port": N} once it
listens, {"event": "auth", ...} for every sign-in attempt and {"event": "message", ...} for every
message taken. A recipient whose address starts with "refused" is answered 550.
"""

import argparse
import asyncio
import json
import logging
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


def say(**event):
    print(json.dumps(event), flush=True)


class Handler:
    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.startswith("refused"):
            return "550 No such mailbox"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        say(event="message",
            mailFrom=envelope.mail_from,
            recipients=envelope.rcpt_tos,
            tls=session.ssl is not None or server.implicit_tls,
            login=session.auth_data.login.decode() if session.authenticated else None,
            data=envelope.content.decode("utf-8", "replace"))
        return "250 Queued"


class Authenticator:
    def __init__(self, user, password):
        self.user = user
        self.password = password

    def __call__(self, server, session, envelope, mechanism, auth_data):
        ok = (isinstance(auth_data, LoginPassword)
              and auth_data.login.decode() == self.user
              and auth_data.password.decode() == self.password)
        say(event="auth", login=auth_data.login.decode(), ok=ok,
            tls=session.ssl is not None or server.implicit_tls)
        return AuthResult(success=ok, handled=False, auth_data=auth_data if ok else None)


class TestSmtp(SMTP):
    implicit_tls = False


async def serve(options):
    context = None
    if options.cert:
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(options.cert, options.key)
    authenticator = Authenticator(options.user, options.password) if options.user else None

    def protocol():
        smtp = TestSmtp(Handler(),
                        hostname="mail.test",
                        tls_context=None if options.implicit_tls else context,
                        require_starttls=bool(context) and not options.implicit_tls,
                        authenticator=authenticator,
                        auth_required=authenticator is not None,
                        auth_require_tls=not options.implicit_tls)
        smtp.implicit_tls = options.implicit_tls
        return smtp

    loop = asyncio.get_running_loop()
    server = await loop.create_server(protocol, "127.0.0.1", options.port,
                                      ssl=context if options.implicit_tls else None)
    say(event="ready", port=server.sockets[0].getsockname()[1])
    async with server:
        await server.serve_forever()


def main():
    logging.getLogger("mail.log").setLevel(logging.ERROR)
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--implicit-tls", action="store_true")
    parser.add_argument("--user")
    parser.add_argument("--password")
    options = parser.parse_args()
    try:
        asyncio.run(serve(options))
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
