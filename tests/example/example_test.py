"""Runs the example against a server of its own. Usage: example_test.py VORN_EXAMPLE VORNCTL."""

import os
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import unittest

EXAMPLE, VORNCTL = sys.argv.pop(1), sys.argv.pop(1)

LOOPBACK = '{ "bearer": "machine", "interfaces": { "cellular": "lo", "wifi": "lo" } }'
REFUSED = '{ "bearer": "scenario", "scenario": { "default": { "outcome": "fail", "cause": 5 } } }'


class Server(threading.Thread):
    """Takes one request, keeps it, and answers with `answer`."""

    def __init__(self, answer):
        super().__init__(daemon=True)
        self.answer = answer
        self.request = b""
        self.listener = socket.create_server(("127.0.0.1", 0))
        self.port = self.listener.getsockname()[1]
        self.start()

    def run(self):
        with self.listener:
            connection, _ = self.listener.accept()
        with connection:
            while b"\r\n\r\n" not in self.request:
                self.request += connection.recv(4096)
            connection.sendall(self.answer)

    def lines(self):
        self.join(30)
        return self.request.decode().split("\r\n")


class ResettingServer(Server):
    """Answers like its base once the request is there, or at once without one, then resets."""

    def __init__(self, answer, at_once=False):
        self.at_once = at_once
        super().__init__(answer)

    def run(self):
        with self.listener:
            connection, _ = self.listener.accept()
        with connection:
            while not self.at_once and b"\r\n\r\n" not in self.request:
                self.request += connection.recv(4096)
            connection.sendall(self.answer)
            # Closing with no time to linger is a reset.
            connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))


class Example(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.root = folder.name
        self.environment = {**os.environ, "VORN_ROOT": self.root, "XDG_RUNTIME_DIR": self.root}
        os.mkdir(os.path.join(self.root, "etc"))
        self.configure(LOOPBACK)
        subprocess.run([VORNCTL, "profile", "create", "Demo", "apn=internet"], check=True,
                       env=self.environment)

    def configure(self, text):
        with open(os.path.join(self.root, "etc/network.json"), "w", encoding="utf-8") as file:
            file.write(text)

    def example(self, *arguments):
        return subprocess.run([EXAMPLE, *arguments], env=self.environment, text=True,
                              capture_output=True, timeout=60, check=False)

    def test_a_page_is_fetched_and_the_link_closed(self):
        server = Server(b"HTTP/1.0 200 OK\r\n\r\nhello")
        done = self.example("Demo", f"http://127.0.0.1:{server.port}/index.html")
        self.assertEqual(done.stdout.split("\n"), [
            'opening link 0 for "Demo"',
            "connected: link 0, device lo, address 127.0.0.1, bearer GPRS",
            "socket bound to link 0",
            f"fetched http://127.0.0.1:{server.port}/index.html: 5 bytes",
            "link 0 closed",
            ""])
        self.assertEqual(done.returncode, 0)

    def test_the_request_carries_path_query_and_port(self):
        for path, wanted in (("/a%20b?x=1&y=%C3%A9", "/a%20b?x=1&y=%C3%A9"), ("", "/"),
                             ("?q=2", "/?q=2"), ("/x#part", "/x")):
            with self.subTest(path):
                server = Server(b"HTTP/1.0 200 OK\r\n\r\n")
                done = self.example("Demo", f"http://me:secret@127.0.0.1:{server.port}{path}")
                self.assertEqual(server.lines()[:2], [f"GET {wanted} HTTP/1.0",
                                                      f"Host: 127.0.0.1:{server.port}"])
                self.assertEqual(done.returncode, 0)

    def test_a_page_that_is_not_there_is_said_and_the_link_closed(self):
        server = Server(b"HTTP/1.0 404 Not Found\r\n\r\n")
        done = self.example("Demo", f"http://127.0.0.1:{server.port}/x")
        self.assertIn('no page: "HTTP/1.0 404 Not Found"\nlink 0 closed\n', done.stdout)
        self.assertEqual(done.returncode, 1)

    def test_a_server_that_is_not_there_is_said_and_the_link_closed(self):
        with socket.create_server(("127.0.0.1", 0)) as gone:
            port = gone.getsockname()[1]
        done = self.example("Demo", f"http://127.0.0.1:{port}/x")
        self.assertIn("no page: ", done.stdout)
        self.assertIn("link 0 closed\n", done.stdout)
        self.assertEqual(done.returncode, 1)

    def test_a_server_that_never_answers_is_waited_on_for_as_long_as_said(self):
        with socket.create_server(("127.0.0.1", 0)) as silent:
            done = self.example("Demo", f"http://127.0.0.1:{silent.getsockname()[1]}/x", "1")
        self.assertEqual(done.stdout.split("\n")[3:], ["no page within 1 s", "link 0 closed", ""])
        self.assertEqual(done.stderr, "")
        self.assertEqual(done.returncode, 1)

    def test_a_server_that_resets_the_connection_is_said_at_once(self):
        for at_once in (True, False):
            with self.subTest(at_once=at_once):
                server = ResettingServer(b"", at_once)
                done = self.example("Demo", f"http://127.0.0.1:{server.port}/x", "20")
                lines = done.stdout.split("\n")[3:]
                # Until the program has looked, a reset counts as a refusal.
                self.assertRegex(lines[0], "^no page: (The remote host closed|Connection refused)")
                self.assertEqual(lines[1:], ["link 0 closed", ""])
                self.assertEqual(done.stderr, "")
                self.assertEqual(done.returncode, 1)

    def test_a_page_that_is_cut_short_is_no_page(self):
        answer = b"HTTP/1.0 200 OK\r\nServer: x\r\ncontent-LENGTH:  10 \r\n\r\nhello"
        for server in (Server(answer), ResettingServer(answer)):
            with self.subTest(type(server).__name__):
                done = self.example("Demo", f"http://127.0.0.1:{server.port}/x", "20")
                # A reset may overtake what was sent before it.
                self.assertRegex(done.stdout, "no page: (only 5 of 10 bytes came|The remote host)")
                self.assertTrue(done.stdout.endswith("\nlink 0 closed\n"))
                self.assertEqual(done.returncode, 1)

    def test_a_page_of_the_announced_length_is_fetched(self):
        server = Server(b"HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\nhello")
        done = self.example("Demo", f"http://127.0.0.1:{server.port}/x")
        self.assertIn("/x: 5 bytes\nlink 0 closed\n", done.stdout)
        self.assertEqual(done.returncode, 0)

    def test_a_link_that_does_not_open_is_said_with_its_cause(self):
        self.configure(REFUSED)
        done = self.example("Demo", "http://127.0.0.1:1/x")
        self.assertIn("opening link 0 failed: user name or password refused (cause 5, detail 0)\n", done.stdout)
        self.assertEqual(done.returncode, 1)

    def test_a_link_that_breaks_is_said_once_and_closed(self):
        self.configure('{ "bearer": "scenario", "scenario": { "default": { "breakAfterMs": 300 } } }')
        with socket.create_server(("127.0.0.1", 0)) as silent:
            done = self.example("Demo", f"http://127.0.0.1:{silent.getsockname()[1]}/x", "20")
        self.assertEqual(done.stdout.split("\n")[-3:], ["link 0 broke", "link 0 closed", ""])
        self.assertEqual(done.stderr, "")
        self.assertEqual(done.returncode, 1)

    def test_a_profile_that_is_not_stored_is_said(self):
        done = self.example("Nobody", "http://127.0.0.1:1/x")
        self.assertIn('cannot open a link for "Nobody": no such profile (NAPI_ERR_NO_PROFILE, -204)\n', done.stdout)
        self.assertEqual(done.returncode, 1)

    def test_a_wrong_command_line_gets_the_usage(self):
        for arguments in ((), ("Demo",), ("Demo", "https://127.0.0.1/"), ("Demo", "http:///x"),
                          ("Demo", "http://127.0.0.1/", "more"), ("Demo", "http://127.0.0.1/", "0"),
                          ("Demo", "http://127.0.0.1/", "5", "more")):
            with self.subTest(arguments):
                done = self.example(*arguments)
                self.assertIn("usage: vorn-example PROFILE http://HOST", done.stderr)
                self.assertEqual(done.returncode, 2)


if __name__ == "__main__":
    unittest.main()
