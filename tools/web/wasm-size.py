#!/usr/bin/env python3
"""What each library costs in the browser build's wasm: the code bytes of every function,
named through the symbol map the web build writes, summed by library (by the namespace its
name starts with), with the size of each section; a third argument N also lists the N
largest functions.

    tools/web/wasm-size.py build/web/web/volleyrun.wasm build/web/web/volleyrun.js.symbols [N]
"""
import sys, collections, re
data = open(sys.argv[1], 'rb').read()
def leb(b, i):
    r = s = 0
    while True:
        x = b[i]; i += 1; r |= (x & 0x7f) << s; s += 7
        if x < 0x80: return r, i
i = 8; imports = 0; sizes = []; sections = collections.Counter()
while i < len(data):
    sid = data[i]; i += 1
    n, i = leb(data, i); start = i
    sections[sid] += n
    if sid == 2:  # imports: count function imports
        cnt, j = leb(data, i)
        for _ in range(cnt):
            l, j = leb(data, j); j += l
            l, j = leb(data, j); j += l
            kind = data[j]; j += 1
            if kind == 0: _, j = leb(data, j); imports += 1
            elif kind == 1: j += 1; fl, j = leb(data, j); _, j = leb(data, j); 
            elif kind == 2:
                fl, j = leb(data, j); _, j = leb(data, j)
                if fl & 1: _, j = leb(data, j)
            elif kind == 3: j += 2
            elif kind == 4: j += 1; _, j = leb(data, j)
    if sid == 10:
        cnt, j = leb(data, i)
        for _ in range(cnt):
            sz, j = leb(data, j); sizes.append(sz); j += sz
    i = start + n
names = {}
for line in open(sys.argv[2]):
    k, _, v = line.rstrip('\n').partition(':')
    names[int(k)] = v
mangled = [names.get(imports + k, '?') for k in range(len(sizes))]
dem = [re.sub(r'\\([0-9a-f]{2})', lambda m: chr(int(m.group(1), 16)), n) for n in mangled]
groups = collections.Counter(); counts = collections.Counter()
def group(n):
    for pat, g in [(r'nlohmann', 'nlohmann::json'), (r'\bfmt::', 'fmt'), (r'stbtt|stbi|stb_', 'stb'), (r'glm::', 'glm'),
                   (r'Talvo::Hestor', 'Hestor framework'), (r'Platform::', 'Platform'), (r'Game::|VolleyRun|App::', 'game/app'),
                   (r'^(std::|void std::|.*std::__2::)', 'libc++'), (r'^__cxa|^__cxx|^_Unwind|__gxx|typeinfo|vtable', 'c++abi'),
                   (r'^(dl|em|emscripten|__syscall|malloc|free|memcpy|memset|printf|sn?printf|vfprintf|fmt_fp|strtod|__)', 'libc/emscripten')]:
        if re.search(pat, n): return g
    return 'other'
for n, s in zip(dem, sizes):
    g = group(n); groups[g] += s; counts[g] += 1
tot = sum(sizes)
kinds = {1: "type", 2: "import", 3: "function", 7: "export", 9: "element", 10: "code", 11: "data"}
print(f"code {tot} bytes in {len(sizes)} functions; sections: " +
      ', '.join(f"{kinds.get(k, k)} {v}" for k, v in sorted(sections.items())))
for g, s in groups.most_common(): print(f"{s:9d} {100*s/tot:5.1f}% {counts[g]:6d} fns  {g}")
if len(sys.argv) > 3:
    for n, s in sorted(zip(dem, sizes), key=lambda x: -x[1])[:int(sys.argv[3])]: print(s, n[:150])
