#!/usr/bin/env bash
# The signed build: makes a throwaway certificate authority and code-signing certificate
# (PKCS#12 carrying its CA), builds the i686 tree's published files with them the way a
# publisher does (scripts/build.sh with WHIRL_CMAKE_ARGS) in build/signed, and checks with
# `osslsigncode verify -CAfile` that every shipped program verifies (in the medium, in the
# zip, and the single-file Setup and the package when the build makes them), with SHA-256,
# and that a copy with one byte changed is refused. Ends with "N passed, N failed, N skipped".
set -u
top=$(cd "$(dirname "$0")/../.." && pwd)
root=$top/build/signed
keys=$root/keys
passed=0 failed=0 skipped=0
pass() { echo "PASS $1"; passed=$((passed + 1)); }
fail() { echo "FAIL $1"; failed=$((failed + 1)); }
skip() { echo "SKIP $1"; skipped=$((skipped + 1)); }
finish() { echo "signed build: $passed passed, $failed failed, $skipped skipped"; [ "$failed" = 0 ]; exit; }

# The certificates start a day before the commit's time, which is the signing time.
epoch=$(git -C "$top" log -1 --format=%ct)
rm -rf "$keys" && mkdir -p "$keys" && cd "$keys" || exit 1
make_keys() {
  set -e
  printf 'throwaway-%s\n' "$RANDOM$RANDOM" >password.txt
  openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.crt -days 3650 \
    -subj "/CN=Whirlmark Test CA" -addext "basicConstraints=critical,CA:TRUE" \
    -addext "keyUsage=critical,keyCertSign,cRLSign"
  openssl req -newkey rsa:2048 -nodes -keyout signer.key -out signer.csr -subj "/CN=Whirlmark Test Publisher"
  printf '%s\n' "basicConstraints=CA:FALSE" "keyUsage=critical,digitalSignature" \
    "extendedKeyUsage=codeSigning" >signer.ext
  openssl x509 -req -in signer.csr -CA ca.crt -CAkey ca.key -CAcreateserial -days 3650 \
    -extfile signer.ext -out signer.crt
  openssl pkcs12 -export -inkey signer.key -in signer.crt -certfile ca.crt -out signer.p12 \
    -passout file:password.txt
}
if TZ=UTC faketime "$(date -u -d "@$((epoch - 86400))" '+%Y-%m-%d %H:%M:%S')" \
   bash -c "$(declare -f make_keys); make_keys" >keys.log 2>&1; then
  pass "throwaway CA and code-signing certificate made"
else
  cat keys.log; fail "throwaway CA and code-signing certificate made"; finish
fi

echo "signed build: building build/signed/win32"
if WHIRL_BUILD_ROOT=$root WHIRL_TREES=win32 WHIRL_TARGETS=release \
   WHIRL_CMAKE_ARGS="-DWHIRL_SIGN_PKCS12='$keys/signer.p12' -DWHIRL_SIGN_PASSWORD_FILE='$keys/password.txt'" \
   "$top/scripts/build.sh" >"$root/build.log" 2>&1; then
  pass "signed build"
else
  tail -n 30 "$root/build.log"; fail "signed build"; finish
fi
tree=$root/win32
grep -q "Signing the shipped files with" "$root/build.log" && pass "the build says it signs" ||
  fail "the build says it signs"

verify() {  # verify <file>: verifies against the throwaway CA with a SHA-256 digest
  local out
  out=$(osslsigncode verify -CAfile "$keys/ca.crt" -in "$1" 2>&1)
  if [ $? = 0 ] && grep -q "Signature verification: ok" <<<"$out" &&
     grep -qi "Message digest algorithm *: SHA256" <<<"$out"; then
    pass "verified: ${1#"$root"/}"
  else
    echo "$out" | tail -n 15; fail "verified: ${1#"$root"/}"
  fi
}
for f in "$tree"/medium/Setup.exe "$tree"/medium/Uninstall.exe "$tree"/medium/Whirlmark.scr; do verify "$f"; done
zip=$(ls "$tree"/Whirlmark-*-win32.zip 2>/dev/null | head -n1)
rm -rf "$root/unzipped" && mkdir -p "$root/unzipped"
if [ -n "$zip" ] && (cd "$root/unzipped" && unzip -q "$zip"); then
  for f in Setup.exe Uninstall.exe Whirlmark.scr; do verify "$root/unzipped/$f"; done
else
  fail "the signed build's zip unpacks"
fi
found=0
for f in "$tree"/Whirlmark-*.exe "$tree"/Whirlmark-*.msi; do
  [ -f "$f" ] && { verify "$f"; found=1; }
done
[ $found = 1 ] || skip "no single-file Setup or package in this build to verify"

# One byte changed in the middle of Setup.exe's code.
changed=$root/changed-Setup.exe
cp "$tree/medium/Setup.exe" "$changed"
offset=$(($(stat -c %s "$changed") / 3))
byte=$(od -An -tu1 -j "$offset" -N1 "$changed" | tr -d ' ')
printf "$(printf '\\%03o' $(((byte + 1) % 256)))" | dd of="$changed" bs=1 seek="$offset" conv=notrunc status=none
if out=$(osslsigncode verify -CAfile "$keys/ca.crt" -in "$changed" 2>&1); then
  echo "$out" | tail -n 5; fail "a copy of Setup.exe with byte $offset changed is refused"
else
  echo "$out" | grep -i "mismatch\|failed" | head -n 3
  pass "a copy of Setup.exe with byte $offset changed is refused"
fi

# The signed single-file Setup installs and removes under Wine.
"$top/tests/release/signed_single_setup.sh" "$tree"
case $? in
  0) pass "signed single-file Setup installs and removes under 32-bit Wine" ;;
  77) skip "signed single-file Setup under Wine (32-bit Wine cannot run here)" ;;
  *) fail "signed single-file Setup installs and removes under 32-bit Wine" ;;
esac
finish
