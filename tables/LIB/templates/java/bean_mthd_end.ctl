        out.put("Environment.ReturnCode", "0");
        return out;
    }
