#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives the real program under X while the print system fails under it, with the tests'
own CUPS scheduler and queue:

--refused          the queue refuses jobs (cupsreject): Print and Screen Print each tell the
                   user in a message that names the refusal, and no job is made.
--hung             the scheduler is stopped (SIGSTOP) before Print: the window shows that a
                   job is under way and answers the next key within a second throughout;
                   after the bound (SPRINGCHECK_PRINT_TIMEOUT_SECONDS, short here) one
                   message; the late answer once the scheduler runs again shows nothing
                   more and makes no job; what was typed meanwhile is in the window's report.
                   Then Screen Print with the scheduler stopped again, and File > Exit while
                   its worker still waits on the stopped scheduler: status 0.
--stopped-mid-job  the scheduler is stopped once the job is on the queue (held there by
                   cupsdisable) and the program waits on its state: one message after the
                   bound, and the job is withdrawn once the scheduler runs again, so that
                   nothing prints after the user was told it failed.

The queue and the scheduler are restored whatever happens. Each mode ends the program by
File > Exit, status 0.

Usage: print_failures_e2e_test.py SPRINGCHECK_BINARY --refused|--hung|--stopped-mid-job
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_support as e2e  # noqa: E402

TITLE = e2e.COMPRESSION_TITLE
NOTICE_TITLE = "Printing"
BOUND = 4  # seconds the program waits on the print system in these tests
# Seconds for the next key's effect. A sanitizer build (the suite's second run sets
# ASAN_OPTIONS) runs several times slower; the bound is the shipped program's.
ANSWER_BOUND = 3.0 if os.environ.get("ASAN_OPTIONS") else 1.0


def start_print(program, window):
    """File > Print with the preset caption; returns when the prompt has gone."""
    e2e.focus(window)
    e2e.key("alt+f")
    e2e.key("p")
    prompt = program.find_window(e2e.CAPTION_PROMPT)
    e2e.focus(prompt)
    e2e.key("Return")
    program.wait_hidden(e2e.CAPTION_PROMPT)
    return time.monotonic()


def start_screen_print(program, window):
    """Screen Print (Ctrl+A) with the preset caption; returns the prompt's window id."""
    e2e.focus(window)
    e2e.key("ctrl+a")
    prompt = program.find_window("Screen Print")
    e2e.focus(prompt)
    e2e.key("Return")
    return prompt


def take_message(program, title, known, telling, timeout):
    """The one message box titled title (none of the ids in known) shown within timeout;
    the failure it tells, as the program logs it, must hold every text in telling. The
    box is closed by Return. Returns the seconds it took and the message."""
    started = time.monotonic()
    box = e2e.find_new_window(program, title, known, timeout)
    took = time.monotonic() - started
    # The box can be mapped a moment before the program's log of it is read back.
    deadline = time.monotonic() + 3
    while True:
        told = [m for m in e2e.told_messages(program) if m.startswith(title + ": ")]
        if told or time.monotonic() > deadline:
            break
        time.sleep(0.05)
    if len(told) != 1:
        e2e.fail(f"one failure told under {title!r} expected, got {told}")
    message = told[0][len(title) + 2:]
    for text in telling:
        if text not in message:
            e2e.fail(f"the message {message!r} does not say {text!r}")
    print(f"message {title!r}: {message!r}")
    e2e.focus(box)
    e2e.key("Return")
    program.wait_hidden(title)
    return took, message


def key_answer_time(window):
    """Seconds from Alt+H until the help window shows; the help window is then hidden and
    the checker focused again."""
    e2e.focus(window)
    took = e2e.help_answer_time("alt+h", after=" while printing")
    e2e.focus(window)
    return took


def check_no_second_message(titles, wait=1.5):
    time.sleep(wait)
    for title in titles:
        if e2e.shown_windows(title):
            e2e.fail(f"a second message {title!r} after the first")


def check_no_new_job(jobs, what):
    e2e.wait_queue_empty(30)
    made = jobs.unclaimed()
    if made:
        e2e.fail(f"{what}: jobs were made: {sorted(made)}")
    print(f"{what}: no job made")


def check_refused(program, window):
    jobs = e2e.JobCounter()
    with e2e.QueueChanged("cupsreject", "cupsaccept"):
        start_print(program, window)
        took, _ = take_message(program, "Print", [],
                               ["The details could not be printed", '"PDF"',
                                "not accepting jobs"], 20)
        print(f"Print refused: told after {took:.2f} s")
        prompt = start_screen_print(program, window)
        took, _ = take_message(program, "Screen Print", [prompt],
                               ["The screen print could not be printed", '"PDF"',
                                "not accepting jobs"], 20)
        print(f"Screen Print refused: told after {took:.2f} s")
        check_no_second_message(["Print", "Screen Print"], 0.5)
        check_no_new_job(jobs, "refused")
    if len(e2e.told_messages(program)) != 2:
        e2e.fail(f"two failures told expected: {e2e.told_messages(program)}")


def check_hung(program, window):
    jobs = e2e.JobCounter()
    with e2e.StoppedScheduler() as scheduler:
        started = start_print(program, window)
        program.find_window(NOTICE_TITLE, timeout=3)
        print(f"'{NOTICE_TITLE}' shown {time.monotonic() - started:.2f} s after the prompt")
        # Keys while the job waits: from the units, where the focus starts, by the list and
        # both end groups to the wire diameter, typed in; then Alt+H.
        e2e.focus(window)
        e2e.key("Tab", "Tab", "Tab", "Tab")
        e2e.type_text("0.5")
        took = key_answer_time(window)
        print(f"while the scheduler is stopped the window answered Alt+H in {took:.3f} s")
        if took > ANSWER_BOUND:
            e2e.fail(f"the window took {took:.2f} s to answer a key while printing")
        _, message = take_message(program, "Print", [], [
            "The details could not be printed",
            f"did not answer within {BOUND} seconds"], BOUND + 10)
        waited = time.monotonic() - started
        print(f"told {waited:.2f} s after the prompt closed")
        if waited < BOUND - 0.5:
            e2e.fail(f"told after {waited:.2f} s, before the bound of {BOUND} s")
        if e2e.shown_windows(NOTICE_TITLE):
            e2e.fail(f"'{NOTICE_TITLE}' is still shown after the message")
        # The late answer: nothing more is told, and no job comes of it.
        scheduler.resume()
        check_no_second_message(["Print"])
        if len(e2e.told_messages(program)) != 1:
            e2e.fail(f"one failure told expected: {e2e.told_messages(program)}")
        check_no_new_job(jobs, "hung Print")

    # What was typed while the job waited is in the report.
    report = program.copy_report(window, "Compression Spring Details Check")
    if "Wire Dia:\t\t0.5" not in report:
        print(report)
        e2e.fail("the wire diameter typed while printing is not in the report")
    print("the wire diameter typed while printing is in the report")

    # Screen Print on a stopped scheduler, then File > Exit while the print system is still
    # stopped: the program ends at once with status 0.
    with e2e.StoppedScheduler():
        prompt = start_screen_print(program, window)
        take_message(program, "Screen Print", [prompt], [
            "The screen print could not be printed",
            f"did not answer within {BOUND} seconds"], BOUND + 10)
        program.exit(window)
    check_no_new_job(jobs, "hung Screen Print")


def queued_jobs():
    return [l.split()[0] for l in e2e.lpstat("-o").splitlines() if l.strip()]


def check_stopped_mid_job(program, window):
    jobs = e2e.JobCounter()
    with e2e.QueueChanged("cupsdisable", "cupsenable"):
        scheduler = e2e.StoppedScheduler()
        try:
            start_print(program, window)
            deadline = time.monotonic() + 10
            while not queued_jobs():
                if time.monotonic() > deadline:
                    e2e.fail("no job reached the queue within 10 s")
                time.sleep(0.02)
            job = queued_jobs()[0]
            scheduler.stop()
            print(f"job {job} on the queue, scheduler stopped")
            take_message(program, "Print", [], [
                "The details could not be printed",
                f"did not answer within {BOUND} seconds"], BOUND + 10)
            scheduler.resume()
            # Once it runs again, the program withdraws the job it gave up on.
            deadline = time.monotonic() + 20
            while job in queued_jobs():
                if time.monotonic() > deadline:
                    e2e.fail(f"job {job} is still queued: it was not withdrawn")
                time.sleep(0.1)
            print(f"job {job} withdrawn once the scheduler ran again")
            check_no_second_message(["Print"], 0.5)
        finally:
            scheduler.resume()
    # The printer enabled again prints nothing of it.
    time.sleep(1)
    e2e.wait_queue_empty(30)
    number = job.rsplit("-", 1)[1]
    folder = e2e.pdf_folder()
    pdfs = [p for p in os.listdir(folder) if p.endswith(f"-job_{number}.pdf")] \
        if os.path.isdir(folder) else []
    if pdfs:
        e2e.fail(f"the withdrawn job printed: {pdfs}")
    jobs.claimed |= {job}  # withdrawn, not printed: no other job may have been made
    check_no_new_job(jobs, "stopped mid-job")


MODES = {
    "--refused": check_refused,
    "--hung": check_hung,
    "--stopped-mid-job": check_stopped_mid_job,
}


def main():
    binary, mode = sys.argv[1], sys.argv[2]
    if mode not in MODES:
        e2e.fail(f"unknown mode {mode!r}")
    e2e.require_display()
    e2e.require_cups()
    e2e.require_tools("cupsreject", "cupsaccept", "cupsdisable", "cupsenable", "cancel")
    if mode != "--refused":
        e2e.scheduler_pid()
    env = dict(os.environ, SPRINGCHECK_PRINT_TIMEOUT_SECONDS=str(BOUND))
    with e2e.Program(binary, env) as program:
        window = program.find_window(TITLE)
        MODES[mode](program, window)
        if program.proc.poll() is None:
            program.exit(window)


if __name__ == "__main__":
    main()
