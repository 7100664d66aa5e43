#!/usr/bin/python3
"""The generated JSON Schemas against the data: every shipped data file passes its schema,
and a few mistakes that the loader rejects are rejected by the schema too.

    check_schemas.py VALIDATE_ASSETS ASSETS_DIR SCRATCH_DIR
"""
import json
import pathlib
import shutil
import subprocess
import sys

from jsonschema import Draft202012Validator


def schema_for(relative):
    name = relative.name
    if relative.as_posix() == "build.json":
        return "build.schema.json"
    for kind in ("scene", "template", "asset"):
        if name.endswith("." + kind + ".json"):
            return kind + ".schema.json"
    return None


# (file, text to find, replacement, what the mistake is)
MUTATIONS = [
    ("levels/level03.template.json", '"upgradeName": "Firerate", "value": 15',
     '"upgradeName": "Firerate", "valeu": 15', "misspelt field"),
    ("levels/level03.template.json", '"upgradeName": "Firerate", "value": 15',
     '"upgradeName": "Firerate", "value": "15"', "number as string"),
    ("levels/level03.template.json", '"upgradeName": "Firerate", "value": 15',
     '"upgradeName": "FireRate", "value": 15', "wrong-case upgrade name"),
    ("levels/level03.template.json", '"template": "templates/gates/sealed_gate.template.json"',
     '"template": "templates/gates/sealed_gate.json"', "template path of another kind"),
    ("templates/targets/coin.template.json", '"collectibleName": "Coin", "value": 10',
     '"collectibleName": "Coin", "vaule": 10', "misspelt field of a component"),
    ("templates/targets/coin.template.json", '"type": "Collectible"', '"type": "Colectible"',
     "unknown component type"),
    ("modules/TemplateLevelDatabase.asset.json", '"levelType": "Normal"',
     '"levelType": "normal"', "enum member in the wrong case"),
]


def main():
    validate_assets, assets, scratch = (pathlib.Path(a) for a in sys.argv[1:4])
    schemas = scratch / "schemas"
    shutil.rmtree(scratch, ignore_errors=True)
    subprocess.run([str(validate_assets), "--schema", str(schemas)], check=True,
                   stdout=subprocess.DEVNULL)
    validators = {}
    for path in schemas.glob("*.schema.json"):
        schema = json.loads(path.read_text())
        Draft202012Validator.check_schema(schema)
        validators[path.name] = Draft202012Validator(schema)

    failures = []
    checked = 0
    for path in sorted(assets.rglob("*.json")):
        relative = path.relative_to(assets)
        if relative.parts[0] == "audio" or relative.parts[0] == ".vscode":
            continue
        kind = schema_for(relative)
        if not kind:
            continue
        checked += 1
        for error in validators[kind].iter_errors(json.loads(path.read_text())):
            failures.append(f"{relative}: {error.json_path}: {error.message[:300]}")
            break
    if failures:
        print("Shipped data the schemas reject:\n" + "\n".join(failures))
        return 1

    copy = scratch / "assets"
    for file, find, replace, what in MUTATIONS:
        shutil.rmtree(copy, ignore_errors=True)
        shutil.copytree(assets, copy)
        text = (copy / file).read_text()
        if find not in text:
            failures.append(f"{what}: '{find}' is not in {file}")
            continue
        (copy / file).write_text(text.replace(find, replace, 1))
        loader = subprocess.run([str(validate_assets), str(copy)], capture_output=True, text=True)
        if loader.returncode == 0:
            failures.append(f"{what}: the loader accepts it")
        data = json.loads((copy / file).read_text())
        if validators[schema_for(pathlib.Path(file))].is_valid(data):
            failures.append(f"{what}: the schema accepts it")
    if failures:
        print("\n".join(failures))
        return 1
    print(f"check_schemas: {checked} data files pass; {len(MUTATIONS)} mistakes rejected by both.")
    shutil.rmtree(scratch, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
