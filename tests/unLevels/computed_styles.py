#!/usr/bin/python3
"""Prints, for every element that a CSS selector matches in a page rendered by headless Chromium,
its text, its computed colour and its computed font weight, one element a line, TAB between.
usage: computed_styles.py PAGE SELECTOR..."""
import sys
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

page, selectors = sys.argv[1], sys.argv[2:]
options = webdriver.ChromeOptions()
for flag in ("--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
             "--disable-background-networking", "--disable-component-update", "--disable-sync"):
    options.add_argument(flag)
with tempfile.TemporaryDirectory() as profile:
    options.add_argument("--user-data-dir=" + profile)
    options.binary_location = "/usr/bin/chromium"
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    try:
        driver.get("file://" + page)
        for selector in selectors:
            rows = driver.execute_script(
                "return Array.from(document.querySelectorAll(arguments[0])).map(e => {"
                " const s = getComputedStyle(e); return [e.textContent, s.color, s.fontWeight]; });",
                selector)
            for text, colour, weight in rows:
                print(f"{selector}\t{text}\t{colour}\t{weight}")
    finally:
        driver.quit()
